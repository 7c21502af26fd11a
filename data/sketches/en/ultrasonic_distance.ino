// Measures distance with an HC-SR04 ultrasonic sensor.
const int trigPin = 9;
const int echoPin = 10;

void setup() {
  Serial.begin(9600);
  pinMode(trigPin, OUTPUT);
  pinMode(echoPin, INPUT);
}

void loop() {
  digitalWrite(trigPin, LOW);
  delayMicroseconds(2);
  digitalWrite(trigPin, HIGH);
  delayMicroseconds(10);
  digitalWrite(trigPin, LOW);
  unsigned long echo = pulseIn(echoPin, HIGH, 30000);
  if (echo == 0) {
    Serial.println("out of range");
  } else {
    float cm = echo * 0.0343 / 2.0;
    Serial.print(cm, 1);
    Serial.println(" cm");
  }
  delay(100);
}
