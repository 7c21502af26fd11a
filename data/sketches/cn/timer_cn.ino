// 不用 延时 的闪烁：用 毫秒() 计时，回路 里还能同时检查按键。
常量 整数 ledPin = 13;
常量 整数 buttonPin = 2;
常量 无符号 长整数 interval = 250;

无符号 长整数 lastToggle = 0;
布尔 ledOn = 假;

函数 设置() {
  引脚模式(ledPin, 输出);
  引脚模式(buttonPin, 上拉输入);
  串口.开始(9600);
}

函数 回路() {
  无符号 长整数 now = 毫秒();
  如果 (now - lastToggle >= interval) {
    lastToggle = now;
    ledOn = !ledOn;
    数字写入(ledPin, ledOn ? 高电平 : 低电平);
  }
  如果 (数字读取(buttonPin) == 低电平) {
    串口.打印行(now);
  }
}
