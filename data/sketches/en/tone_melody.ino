// Plays a short tune on a passive buzzer at pin 8, once.
const int buzzerPin = 8;
const int notes[] = {262, 294, 330, 349, 392, 440, 494, 523};
const int lengths[] = {4, 4, 4, 4, 2, 2, 4, 1};

void setup() {
  int count = sizeof(notes) / sizeof(notes[0]);
  for (int i = 0; i < count; i++) {
    int duration = 1000 / lengths[i];
    tone(buzzerPin, notes[i], duration);
    delay(duration * 13 / 10);
    noTone(buzzerPin);
  }
}

void loop() {
}
