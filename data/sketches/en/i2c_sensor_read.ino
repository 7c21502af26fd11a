// Reads two bytes from register 0 of an I2C sensor at address 0x48.
#include <Wire.h>

const int sensorAddress = 0x48;

void setup() {
  Wire.begin();
  Wire.setClock(100000);
  Wire.setWireTimeout(5000, true);
  Serial.begin(9600);
  Serial.print(SDA);
  Serial.print(' ');
  Serial.println(SCL);
}

void loop() {
  Wire.beginTransmission(sensorAddress);
  Wire.write(0);
  Wire.endTransmission();
  Wire.requestFrom(sensorAddress, 2);
  if (Wire.available() >= 2) {
    int upperByte = Wire.read();
    int lowerByte = Wire.read();
    int value = (upperByte << 8) | lowerByte;
    Serial.println(value >> 4);
  }
  delay(1000);
}
