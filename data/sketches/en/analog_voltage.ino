// Reads a potentiometer on A0 and prints the raw value and the voltage.
const int sensorPin = A0;

void setup() {
  Serial.begin(9600);
}

void loop() {
  int raw = analogRead(sensorPin);
  float volts = raw * (5.0 / 1023.0);
  Serial.print("raw = ");
  Serial.print(raw);
  Serial.print("  volts = ");
  Serial.println(volts, 2);
  delay(200);
}
