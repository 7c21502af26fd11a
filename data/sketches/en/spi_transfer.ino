// Sends a counter over SPI to a device selected by pin 10.
#include <SPI.h>

const int selectPin = 10;
byte counter = 0;

void setup() {
  pinMode(selectPin, OUTPUT);
  digitalWrite(selectPin, HIGH);
  SPI.begin();
}

void loop() {
  SPI.beginTransaction(SPISettings(1000000, MSBFIRST, SPI_MODE0));
  digitalWrite(selectPin, LOW);
  byte reply = SPI.transfer(counter);
  digitalWrite(selectPin, HIGH);
  SPI.endTransaction();
  counter = reply + 1;
  delay(100);
}
