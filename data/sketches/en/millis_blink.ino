// Blinks without delay(), so the loop stays free to check a button.
const int ledPin = 13;
const int buttonPin = 2;
const unsigned long interval = 250;

unsigned long previousMillis = 0;
bool ledOn = false;

void setup() {
  pinMode(ledPin, OUTPUT);
  pinMode(buttonPin, INPUT_PULLUP);
  Serial.begin(9600);
}

void loop() {
  unsigned long now = millis();
  if (now - previousMillis >= interval) {
    previousMillis = now;
    ledOn = !ledOn;
    digitalWrite(ledPin, ledOn ? HIGH : LOW);
  }
  if (digitalRead(buttonPin) == LOW) {
    Serial.println(now);
  }
}
