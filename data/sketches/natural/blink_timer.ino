// 闪灯：不用延时，板载指示灯每秒亮灭一次
常量整数 ledPin＝13；
无符号长整数 lastChange＝0；
布尔 lit＝假；

函数 设置（）｛
  引脚模式（ledPin，输出）；
  串口.开始（9600）；
  串口.打印行（“闪灯开始，每秒一次（不用延时）”）；
｝

函数 回路（）｛
  无符号长整数 now＝毫秒（）；
  如果（now－lastChange＞＝1000）｛
    lastChange＝now；
    lit＝！lit；
    数字写入（ledPin，lit？高电平：低电平）；
  ｝
｝
