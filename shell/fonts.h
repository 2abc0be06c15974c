#pragma once
// The windows name the Chinese fonts of the systems they were designed on: "宋体", "楷体_GB2312"
// and "仿宋_GB2312". Each name is mapped to the nearest font that Debian's font packages bring
// (Noto CJK, AR PL UKai, AR PL UMing), so no text shows as empty boxes.

void installFontSubstitutions();
