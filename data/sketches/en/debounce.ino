// Toggles the LED on each clean press of the button, ignoring contact bounce.
const int buttonPin = 2;
const int ledPin = 13;
const unsigned long debounceDelay = 50;

int ledState = LOW;
int lastReading = HIGH;
int stableState = HIGH;
unsigned long lastChange = 0;

void setup() {
  pinMode(buttonPin, INPUT_PULLUP);
  pinMode(ledPin, OUTPUT);
  digitalWrite(ledPin, ledState);
}

void loop() {
  int reading = digitalRead(buttonPin);
  if (reading != lastReading) {
    lastChange = millis();
  }
  if (millis() - lastChange > debounceDelay && reading != stableState) {
    stableState = reading;
    if (stableState == LOW) {
      ledState = !ledState;
      digitalWrite(ledPin, ledState);
    }
  }
  lastReading = reading;
}
