// Prints a sine wave and a few other math results for the serial plotter.
const int steps = 36;

void setup() {
  Serial.begin(9600);
  Serial.println(sqrt(2.0), 4);
  Serial.println(pow(2, 10));
  Serial.println(sq(12));
}

void loop() {
  for (int i = 0; i < steps; i++) {
    double angle = 2.0 * PI * i / steps;
    Serial.print(sin(angle));
    Serial.print(' ');
    Serial.println(cos(angle));
    delay(20);
  }
}
