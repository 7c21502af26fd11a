// Counts falling edges on pin 2 in an interrupt and reports the count.
const byte inputPin = 2;
volatile unsigned long pulses = 0;

void onPulse() {
  pulses++;
}

void setup() {
  Serial.begin(9600);
  pinMode(inputPin, INPUT_PULLUP);
  if (digitalPinToInterrupt(inputPin) == NOT_AN_INTERRUPT) {
    Serial.println("this pin has no interrupt");
  }
  attachInterrupt(digitalPinToInterrupt(inputPin), onPulse, FALLING);
}

void loop() {
  noInterrupts();
  unsigned long copy = pulses;
  interrupts();
  Serial.print("pulses: ");
  Serial.println(copy);
  delay(1000);
  if (copy > 1000) {
    detachInterrupt(digitalPinToInterrupt(inputPin));
  }
}
