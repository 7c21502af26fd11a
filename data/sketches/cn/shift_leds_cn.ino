// 通过 74HC595 移位寄存器让 8 个灯依次点亮。
常量 整数 dataPin = 11;
常量 整数 clockPin = 12;
常量 整数 latchPin = 8;

函数 设置() {
  引脚模式(dataPin, 输出);
  引脚模式(clockPin, 输出);
  引脚模式(latchPin, 输出);
}

函数 回路() {
  循环 (整数 i = 0; i < 8; i++) {
    数字写入(latchPin, 低电平);
    移位输出(dataPin, clockPin, 高位先出, 1 << i);
    数字写入(latchPin, 高电平);
    延时(100);
  }
}
