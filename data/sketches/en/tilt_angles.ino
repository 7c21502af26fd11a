// Turns two analog tilt readings into angles with the trigonometry
// functions and the angle constants, and toggles the LED with bitToggle.
#define X_PIN A0
#define Y_PIN A1

byte leds = 0;
unsigned long ticks = 0;

// Runs while delay() waits.
void yield() {
  ticks++;
}

float axis(int raw) {
  return (raw - 512) / 512.0;
}

void setup() {
  Serial.begin(115200);
  pinMode(LED_BUILTIN, OUTPUT);
  Serial.println(sin(HALF_PI));
  Serial.println(TWO_PI, 4);
  Serial.println(EULER, 5);
}

void loop() {
  float x = axis(analogRead(X_PIN));
  float y = axis(analogRead(Y_PIN));
  float heading = atan2(y, x) * RAD_TO_DEG;
  heading = fmod(heading + 360.0, 360.0);
  float lean = hypot(x, y);
  if (lean > 1.0) lean = 1.0;
  Serial.print(heading);
  Serial.print(' ');
  Serial.print(asin(lean) * RAD_TO_DEG);
  Serial.print(' ');
  Serial.print(acos(lean) * 180.0 / PI);
  Serial.print(' ');
  Serial.println(atan(y) + 45 * DEG_TO_RAD);
  float half = floor(heading / 2) + ceil(fabs(x));
  if (isnan(half)) Serial.println(F("no value"));
  bitToggle(leds, 0);
  digitalWrite(LED_BUILTIN, bitRead(leds, 0));
  word joined = makeWord(highByte(ticks), lowByte(ticks));
  Serial.println(joined);
  delay(250);
}
