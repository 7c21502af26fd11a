// Sends a counter over SPI to a device selected by pin 10, and reports
// which pins the bus uses on this board.
#include <SPI.h>

const int selectPin = 10;
byte counter = 0;

void setup() {
  pinMode(selectPin, OUTPUT);
  digitalWrite(selectPin, HIGH);
  SPI.begin();
  SPI.usingInterrupt(digitalPinToInterrupt(2));
  SPI.notUsingInterrupt(digitalPinToInterrupt(2));
  Serial.begin(9600);
  Serial.print(MOSI);
  Serial.print(' ');
  Serial.print(MISO);
  Serial.print(' ');
  Serial.println(SCK);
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
