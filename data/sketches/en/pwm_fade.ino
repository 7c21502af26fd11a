// Fades an LED on PWM pin 9 up and down.
const int ledPin = 9;

void setup() {
  pinMode(ledPin, OUTPUT);
}

void loop() {
  for (int level = 0; level <= 255; level += 5) {
    analogWrite(ledPin, level);
    delay(30);
  }
  for (int level = 255; level >= 0; level -= 5) {
    analogWrite(ledPin, level);
    delay(30);
  }
}
