// An electronic die: each button press shows a random number from 1 to 6,
// never the same number twice in a row.
const int buttonPin = 2;
int lastRoll = 0;

void setup() {
  Serial.begin(9600);
  pinMode(buttonPin, INPUT_PULLUP);
  randomSeed(analogRead(A5));
}

void loop() {
  if (digitalRead(buttonPin) == HIGH) {
    return;
  }
  int roll;
  do {
    roll = random(1, 7);
  } while (roll == lastRoll);
  lastRoll = roll;
  Serial.print("You rolled ");
  Serial.println(roll);
  while (digitalRead(buttonPin) == LOW) {
    delay(10);
  }
}
