// Turns the reading of a light sensor into an LED brightness, with the
// range learnt during the first five seconds.
const int sensorPin = A0;
const int ledPin = 9;
int sensorMin = 1023;
int sensorMax = 0;

void setup() {
  Serial.begin(9600);
  while (millis() < 5000) {
    int value = analogRead(sensorPin);
    sensorMax = max(sensorMax, value);
    sensorMin = min(sensorMin, value);
  }
}

void loop() {
  int value = analogRead(sensorPin);
  value = constrain(value, sensorMin, sensorMax);
  int level = map(value, sensorMin, sensorMax, 0, 255);
  analogWrite(ledPin, level);
  Serial.println(abs(level - 128));
  delay(50);
}
