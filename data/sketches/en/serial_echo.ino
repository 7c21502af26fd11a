// Sends every byte it receives back to the computer, upper-casing letters.
void setup() {
  Serial.begin(9600);
  Serial.println("Echo ready");
}

void loop() {
  if (Serial.available() > 0) {
    char c = Serial.read();
    if (isLowerCase(c)) {
      c = c - 'a' + 'A';
    }
    Serial.write(c);
  }
}
