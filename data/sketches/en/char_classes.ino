// Tells what kind of character each received byte is.
void setup() {
  Serial.begin(9600);
}

void loop() {
  if (Serial.available() == 0) {
    return;
  }
  char c = Serial.read();
  Serial.print(c);
  if (isDigit(c)) {
    Serial.println(" digit");
  } else if (isUpperCase(c)) {
    Serial.println(" capital letter");
  } else if (isAlpha(c)) {
    Serial.println(" letter");
  } else if (isSpace(c)) {
    Serial.println(" blank");
  } else if (isPunct(c)) {
    Serial.println(" punctuation");
  } else {
    Serial.println(" other");
  }
}
