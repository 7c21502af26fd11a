// Keeps a melody and a menu in flash with PROGMEM, prints fixed texts with
// F(), and formats numbers into a char array with sprintf and dtostrf.
#define SPEAKER_PIN 8
#define NOTE_COUNT 6

const int melody[NOTE_COUNT] PROGMEM = {262, 294, 330, 349, 392, 440};
const byte beats[NOTE_COUNT] PROGMEM = {4, 4, 4, 2, 2, 8};
const long gaps[2] PROGMEM = {100000L, 250000L};
const float scales[2] PROGMEM = {0.5, 1.25};
const char greeting[] PROGMEM = "flash text";

void setup() {
  Serial.begin(9600, SERIAL_8N1);
  Serial.println(F("Melody from flash"));
  char letter = pgm_read_byte(&greeting[0]);
  Serial.println(letter);
  Serial.println(pgm_read_dword(&gaps[1]));
  Serial.println(pgm_read_float(&scales[1]), 2);
}

void loop() {
  char line[24];
  char volts[8];
  for (int i = 0; i < NOTE_COUNT; i++) {
    int note = pgm_read_word(&melody[i]);
    byte beat = pgm_read_byte(&beats[i]);
    tone(SPEAKER_PIN, note, beat * 50);
    sprintf(line, "note %d: %d Hz", i, note);
    Serial.println(line);
    delay(beat * 60);
  }
  dtostrf(analogRead(A0) * 5.0 / 1023.0, 5, 2, volts);
  snprintf(line, sizeof(line), "A0 = %s V", volts);
  Serial.println(line);
  delay(1000);
}
