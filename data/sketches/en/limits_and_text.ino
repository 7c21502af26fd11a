// Finds the smallest and largest of a series of numbers typed into the serial
// monitor, compares commands kept in char arrays, and keeps the range in
// EEPROM. Uses the integer limits of <limits.h>.
#include <limits.h>
#include <EEPROM.h>
#include <Wire.h>

#ifndef REPORT_BASE
#define REPORT_BASE 16
#endif

int smallest = INT_MAX;
int largest = INT_MIN;
long total = 0;
unsigned int calls = 0;
const char* lastCommand = nullptr;
char command[16];
int history[4];
int saved[4];

long nextNumber(Stream &port) {
  return port.parseInt(SKIP_WHITESPACE);
}

void setup() {
  Serial.begin(9600);
  Serial.setTimeout(2000);
  Wire.begin();
  Wire.setWireTimeout(3000, true);
  Serial.println(UINT_MAX);
  Serial.println(LONG_MAX);
  Serial.println(LONG_MIN);
  Serial.println(ULONG_MAX);
  Serial.println(E2END);
  Serial.println(RAMEND, HEX);
  analogReference(INTERNAL);
}

void loop() {
  if (Serial.available() == 0) return;
  if (Serial.peek() == '#') {
    Serial.read();
    size_t n = Serial.readBytesUntil('\n', command, sizeof(command) - 1);
    command[n] = 0;
    if (strcmp(command, "reset") == 0) {
      smallest = INT_MAX;
      largest = INT_MIN;
      lastCommand = "reset";
    } else if (strstr(command, ".") != NULL) {
      Serial.println(atof(command), 3);
    } else {
      Serial.println(atoi(command) + strlen(command));
      Serial.println(atol(command));
    }
    return;
  }
  long value = nextNumber(Serial);
  calls++;
  total += value;
  if (value < smallest) smallest = value;
  if (value > largest) largest = value;
  EEPROM.put(0, smallest);
  EEPROM.put(sizeof(int), largest);
  memcpy(saved, history, sizeof(history));
  memset(history, 0, sizeof(history));
  history[calls % 4] = value;
  char report[32];
  char digits[8];
  strcpy(report, "range ");
  itoa(smallest, digits, REPORT_BASE);
  strcat(report, digits);
#ifdef DEBUG_RANGE
  Serial.println(saved[0]);
#endif
  Serial.print(report);
  Serial.print(smallest);
  Serial.print(' ');
  Serial.println(largest);
  if (Wire.getWireTimeoutFlag()) Wire.clearWireTimeoutFlag();
  if (lastCommand != nullptr) Serial.println(lastCommand);
}
