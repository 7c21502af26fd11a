// 红绿灯：用 选择 / 情况 写成的状态机。
枚举 Phase { RED_PHASE, GREEN_PHASE, AMBER_PHASE };

常量 整数 redPin = 4;
常量 整数 amberPin = 5;
常量 整数 greenPin = 6;

Phase phase = RED_PHASE;

函数 lights(布尔 red, 布尔 amber, 布尔 green) {
  数字写入(redPin, red ? 高电平 : 低电平);
  数字写入(amberPin, amber ? 高电平 : 低电平);
  数字写入(greenPin, green ? 高电平 : 低电平);
}

函数 设置() {
  引脚模式(redPin, 输出);
  引脚模式(amberPin, 输出);
  引脚模式(greenPin, 输出);
}

函数 回路() {
  选择 (phase) {
    情况 RED_PHASE:
      lights(真, 假, 假);
      延时(5000);
      phase = GREEN_PHASE;
      跳出;
    情况 GREEN_PHASE:
      lights(假, 假, 真);
      延时(4000);
      phase = AMBER_PHASE;
      跳出;
    默认:
      lights(假, 真, 假);
      延时(1000);
      phase = RED_PHASE;
      跳出;
  }
}
