// Passes bytes between the USB serial port and a module on pins 10 and 11.
#include <SoftwareSerial.h>

SoftwareSerial module(10, 11);

void setup() {
  Serial.begin(9600);
  module.begin(9600);
  module.listen();
  Serial.println("bridge ready");
}

void loop() {
  if (module.available()) {
    Serial.write(module.read());
  }
  if (Serial.available()) {
    module.write(Serial.read());
  }
  if (module.overflow()) {
    Serial.println("overflow");
    module.stopListening();
    module.listen();
  }
}
