// Runs a light along eight LEDs behind a 74HC595 shift register.
const int dataPin = 11;
const int clockPin = 12;
const int latchPin = 8;

void writeLeds(byte pattern, bool reversed) {
  digitalWrite(latchPin, LOW);
  shiftOut(dataPin, clockPin, reversed ? LSBFIRST : MSBFIRST, pattern);
  digitalWrite(latchPin, HIGH);
}

void setup() {
  pinMode(dataPin, OUTPUT);
  pinMode(clockPin, OUTPUT);
  pinMode(latchPin, OUTPUT);
}

void loop() {
  for (int i = 0; i < 8; i++) {
    writeLeds(1 << i, false);
    delay(100);
  }
  for (int i = 0; i < 8; i++) {
    writeLeds(1 << i, true);
    delay(100);
  }
}
