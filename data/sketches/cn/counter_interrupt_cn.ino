// 用中断数 2 号引脚上的下降沿，每秒报告一次。
常量 字节 inputPin = 2;
易变 无符号 长整数 pulses = 0;

函数 onPulse() {
  pulses++;
}

函数 设置() {
  串口.开始(9600);
  引脚模式(inputPin, 上拉输入);
  连接中断(引脚中断号(inputPin), onPulse, 下降沿);
}

函数 回路() {
  关中断();
  无符号 长整数 copy = pulses;
  开中断();
  串口.打印行(copy);
  延时(1000);
}
