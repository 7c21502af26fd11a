// A traffic light as a state machine driven by millis().
enum Phase { RED_PHASE, RED_YELLOW_PHASE, GREEN_PHASE, YELLOW_PHASE };

const int redPin = 4;
const int yellowPin = 5;
const int greenPin = 6;

Phase phase = RED_PHASE;
unsigned long phaseStart = 0;

void show(bool red, bool yellow, bool green) {
  digitalWrite(redPin, red ? HIGH : LOW);
  digitalWrite(yellowPin, yellow ? HIGH : LOW);
  digitalWrite(greenPin, green ? HIGH : LOW);
}

unsigned long phaseLength(Phase p) {
  switch (p) {
    case RED_PHASE:
      return 5000;
    case RED_YELLOW_PHASE:
      return 1000;
    case GREEN_PHASE:
      return 4000;
    default:
      return 2000;
  }
}

void setup() {
  pinMode(redPin, OUTPUT);
  pinMode(yellowPin, OUTPUT);
  pinMode(greenPin, OUTPUT);
  show(true, false, false);
}

void loop() {
  if (millis() - phaseStart < phaseLength(phase)) {
    return;
  }
  phaseStart = millis();
  switch (phase) {
    case RED_PHASE:
      phase = RED_YELLOW_PHASE;
      show(true, true, false);
      break;
    case RED_YELLOW_PHASE:
      phase = GREEN_PHASE;
      show(false, false, true);
      break;
    case GREEN_PHASE:
      phase = YELLOW_PHASE;
      show(false, true, false);
      break;
    default:
      phase = RED_PHASE;
      show(true, false, false);
      break;
  }
}
