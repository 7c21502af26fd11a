// 呼吸灯：9 号引脚上的灯慢慢变亮，再慢慢变暗。
常量 整数 ledPin = 9;

函数 设置() {
  引脚模式(ledPin, 输出);
}

函数 回路() {
  循环 (整数 level = 0; level <= 255; level += 5) {
    模拟写入(ledPin, level);
    延时(30);
  }
  循环 (整数 level = 255; level >= 0; level -= 5) {
    模拟写入(ledPin, level);
    延时(30);
  }
}
