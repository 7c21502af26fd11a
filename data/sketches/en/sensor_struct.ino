// Keeps several sensors in an array of structs and skips broken ones.
typedef unsigned long Timestamp;

struct Sensor {
  uint8_t pin;
  int16_t lastValue;
  bool broken;
};

Sensor sensors[] = {{A0, 0, false}, {A1, 0, false}, {A2, 0, true}};
const size_t sensorCount = sizeof(sensors) / sizeof(sensors[0]);
Timestamp lastReport = 0;

void setup() {
  Serial.begin(9600);
}

void loop() {
  for (size_t i = 0; i < sensorCount; i++) {
    if (sensors[i].broken) {
      continue;
    }
    sensors[i].lastValue = analogRead(sensors[i].pin);
    if (sensors[i].lastValue > 1000) {
      Serial.println("overload");
      break;
    }
  }
  if (millis() - lastReport >= 1000) {
    lastReport = millis();
    for (size_t i = 0; i < sensorCount; i++) {
      Serial.print(sensors[i].lastValue);
      Serial.print(i + 1 < sensorCount ? ',' : '\n');
    }
  }
}
