// Shows the bit and byte helpers on the serial monitor.
void setup() {
  Serial.begin(9600);
  unsigned int value = 0x1234;
  Serial.print("high byte: ");
  Serial.println(highByte(value), HEX);
  Serial.print("low byte: ");
  Serial.println(lowByte(value), HEX);

  byte flags = 0;
  bitSet(flags, 0);
  bitSet(flags, 3);
  bitWrite(flags, 5, 1);
  bitClear(flags, 0);
  Serial.print("flags: ");
  Serial.println(flags, BIN);
  Serial.print("bit 3 is ");
  Serial.println(bitRead(flags, 3));
  Serial.print("bit(4) = ");
  Serial.println(bit(4), DEC);
  Serial.println(flags, OCT);
}

void loop() {
}
