// Understands lines such as "led on", "led off" and "blink 5" from the
// serial monitor.
String line;

void setup() {
  Serial.begin(9600);
  pinMode(LED_BUILTIN, OUTPUT);
  line.reserve(32);
}

void handle(String command) {
  command.trim();
  command.toLowerCase();
  if (command.equals("led on")) {
    digitalWrite(LED_BUILTIN, HIGH);
  } else if (command.equals("led off")) {
    digitalWrite(LED_BUILTIN, LOW);
  } else if (command.startsWith("blink ")) {
    int times = command.substring(6).toInt();
    for (int i = 0; i < times; i++) {
      digitalWrite(LED_BUILTIN, HIGH);
      delay(200);
      digitalWrite(LED_BUILTIN, LOW);
      delay(200);
    }
  } else {
    Serial.print("unknown: ");
    Serial.println(command);
  }
}

void loop() {
  if (Serial.available()) {
    line = Serial.readStringUntil('\n');
    int space = line.indexOf(' ');
    Serial.print("words: ");
    Serial.println(space < 0 ? 1 : 2);
    handle(line);
  }
}
