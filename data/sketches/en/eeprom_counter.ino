// Counts how often the board was started, kept in EEPROM across power cycles.
#include <EEPROM.h>

struct Settings {
  unsigned int starts;
  byte brightness;
};

void setup() {
  Serial.begin(9600);
  Settings settings;
  EEPROM.get(0, settings);
  if (settings.brightness == 255) {
    settings.starts = 0;
    settings.brightness = 128;
  }
  settings.starts++;
  EEPROM.put(0, settings);
  byte marker = EEPROM.read(100);
  EEPROM.update(100, marker + 1);
  EEPROM.write(101, 42);
  Serial.print("starts: ");
  Serial.println(settings.starts);
  Serial.print("EEPROM size: ");
  Serial.println(EEPROM.length());
}

void loop() {
}
