// Reads eight buttons through a 74HC165 and prints which are pressed.
const int loadPin = 7;
const int clockPin = 6;
const int dataPin = 5;

void setup() {
  Serial.begin(9600);
  pinMode(loadPin, OUTPUT);
  pinMode(clockPin, OUTPUT);
  pinMode(dataPin, INPUT);
}

void loop() {
  digitalWrite(loadPin, LOW);
  delayMicroseconds(5);
  digitalWrite(loadPin, HIGH);
  byte buttons = shiftIn(dataPin, clockPin, MSBFIRST);
  for (int i = 7; i >= 0; i--) {
    Serial.print(bitRead(buttons, i) ? '1' : '0');
  }
  Serial.println();
  delay(200);
}
