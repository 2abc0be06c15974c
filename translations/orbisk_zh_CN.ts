<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
<context>
    <name>CodeDialog</name>
    <message>
        <source>显示会议码(&amp;S)</source>
        <translation>显示会议码(&amp;S)</translation>
    </message>
    <message>
        <source>会议码</source>
        <translation>会议码</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>确定</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>会议码不对, 主机没有让您加入. 请再输入一次 (可以问主持人); 取消则离开会议.</source>
        <translation>会议码不对, 主机没有让您加入. 请再输入一次 (可以问主持人); 取消则离开会议.</translation>
    </message>
    <message>
        <source>这个会议需要会议码才能加入. 请输入主持人告诉您的会议码; 取消则离开会议.</source>
        <translation>这个会议需要会议码才能加入. 请输入主持人告诉您的会议码; 取消则离开会议.</translation>
    </message>
    <message>
        <source>设置会议码</source>
        <translation>设置会议码</translation>
    </message>
    <message>
        <source>新成员须输入这个会议码才能加入, 会议码只经加密连接传送. 不能提供会议码的旧版程序会被拒绝; 已在会议中的成员不受影响.</source>
        <translation>新成员须输入这个会议码才能加入, 会议码只经加密连接传送. 不能提供会议码的旧版程序会被拒绝; 已在会议中的成员不受影响.</translation>
    </message>
</context>
<context>
    <name>ColourSwatch</name>
    <message>
        <source>白色</source>
        <translation>白色</translation>
    </message>
    <message>
        <source>银灰色</source>
        <translation>银灰色</translation>
    </message>
    <message>
        <source>红色</source>
        <translation>红色</translation>
    </message>
    <message>
        <source>橙色</source>
        <translation>橙色</translation>
    </message>
    <message>
        <source>黄色</source>
        <translation>黄色</translation>
    </message>
    <message>
        <source>绿色</source>
        <translation>绿色</translation>
    </message>
    <message>
        <source>蓝色</source>
        <translation>蓝色</translation>
    </message>
    <message>
        <source>洋红色</source>
        <translation>洋红色</translation>
    </message>
    <message>
        <source>黑色</source>
        <translation>黑色</translation>
    </message>
    <message>
        <source>灰色</source>
        <translation>灰色</translation>
    </message>
    <message>
        <source>深红色</source>
        <translation>深红色</translation>
    </message>
    <message>
        <source>棕色</source>
        <translation>棕色</translation>
    </message>
    <message>
        <source>橄榄色</source>
        <translation>橄榄色</translation>
    </message>
    <message>
        <source>深绿色</source>
        <translation>深绿色</translation>
    </message>
    <message>
        <source>深蓝色</source>
        <translation>深蓝色</translation>
    </message>
    <message>
        <source>紫色</source>
        <translation>紫色</translation>
    </message>
</context>
<context>
    <name>CommonDialog</name>
    <message>
        <source>%1 已经存在.
要替换它吗?</source>
        <translation>%1 已经存在.
要替换它吗?</translation>
    </message>
</context>
<context>
    <name>ConnectionPanel</name>
    <message>
        <source>服务器IP</source>
        <translation>服务器IP</translation>
    </message>
    <message>
        <source>运行状态</source>
        <translation>运行状态</translation>
    </message>
    <message>
        <source>设为主机</source>
        <translation>设为主机</translation>
    </message>
    <message>
        <source>连接主机</source>
        <translation>连接主机</translation>
    </message>
    <message>
        <source>断开连接</source>
        <translation>断开连接</translation>
    </message>
    <message>
        <source>设置端口</source>
        <translation>设置端口</translation>
    </message>
    <message>
        <source>One or more connections are currently open.  Disconnect before attempting to change the port settings.</source>
        <translation>当前有连接尚未断开。请先断开连接, 再更改端口设置。</translation>
    </message>
</context>
<context>
    <name>ConsoleHost</name>
    <message>
        <source>listening on port %1</source>
        <translation>正在端口 %1 上监听</translation>
    </message>
    <message>
        <source>cannot host on port %1 (%2): choose another with --port</source>
        <translation>无法在端口 %1 上主持会议 (%2): 请换一个端口</translation>
    </message>
    <message>
        <source>a blank line is not sent</source>
        <translation>空白的一行不会发出</translation>
    </message>
    <message>
        <source>fingerprint %1: members of this program check it on joining over TLS</source>
        <translation>指纹 %1: 本程序的成员通过 TLS 加入时核对它</translation>
    </message>
</context>
<context>
    <name>DnsSd</name>
    <message>
        <source>Orbisk: no DNS-SD (Avahi: %1); meetings are neither announced nor listed</source>
        <translation>Orbisk: 没有 DNS-SD (Avahi: %1); 不在网络上宣告会议, 也不列出网络上的会议</translation>
    </message>
</context>
<context>
    <name>DrawingBoard</name>
    <message>
        <source>清除</source>
        <translation>清除</translation>
    </message>
    <message>
        <source>保存</source>
        <translation>保存</translation>
    </message>
    <message>
        <source>清除所有人的绘图板?</source>
        <translation>清除所有人的绘图板?</translation>
    </message>
    <message>
        <source>写入失败</source>
        <translation>写入失败</translation>
    </message>
    <message>
        <source>windows 图像文件 (*.bmp)|*.*</source>
        <translation>Windows 图像文件 (*.bmp)|*.*</translation>
    </message>
    <message>
        <source>绘图</source>
        <translation>绘图</translation>
    </message>
    <message>
        <source>无法保存绘图到 %1:
%2</source>
        <translation>无法保存绘图到 %1:
%2</translation>
    </message>
    <message>
        <source>绘图板</source>
        <translation>绘图板</translation>
    </message>
</context>
<context>
    <name>FrmMainMDI</name>
    <message>
        <source>文件</source>
        <translation>文件</translation>
    </message>
    <message>
        <source>打开</source>
        <translation>打开</translation>
    </message>
    <message>
        <source>保存</source>
        <translation>保存</translation>
    </message>
    <message>
        <source>退出</source>
        <translation>退出</translation>
    </message>
    <message>
        <source>网络会议</source>
        <translation>网络会议</translation>
    </message>
    <message>
        <source>进入会议</source>
        <translation>进入会议</translation>
    </message>
    <message>
        <source>帮助</source>
        <translation>帮助</translation>
    </message>
    <message>
        <source>关于</source>
        <translation>关于</translation>
    </message>
    <message>
        <source>已记住的主机…</source>
        <translation>已记住的主机…</translation>
    </message>
</context>
<context>
    <name>HostConnection</name>
    <message>
        <source>%1 端口 %2</source>
        <translation>%1 端口 %2</translation>
    </message>
    <message>
        <source>对方拒绝连接</source>
        <translation>对方拒绝连接</translation>
    </message>
    <message>
        <source>找不到这台主机</source>
        <translation>找不到这台主机</translation>
    </message>
    <message>
        <source>连接超时</source>
        <translation>连接超时</translation>
    </message>
    <message>
        <source>网络不可达</source>
        <translation>网络不可达</translation>
    </message>
</context>
<context>
    <name>HostIdentity</name>
    <message>
        <source>Cannot create the folder %1.</source>
        <translation>无法建立文件夹 %1.</translation>
    </message>
    <message>
        <source>Cannot read %1: %2</source>
        <translation>无法读取 %1: %2</translation>
    </message>
    <message>
        <source>Cannot make the host&apos;s key.</source>
        <translation>无法生成主机的密钥.</translation>
    </message>
    <message>
        <source>Cannot write %1: %2</source>
        <translation>无法写入 %1: %2</translation>
    </message>
</context>
<context>
    <name>HostOptions</name>
    <message>
        <source>Connections from one address that may wait at once for their &quot;[Joined]&quot; (default %1).</source>
        <translation>来自同一地址、可同时等待发出 &quot;[Joined]&quot; 的连接数 (默认 %1)。</translation>
    </message>
    <message>
        <source>count</source>
        <translation>数目</translation>
    </message>
    <message>
        <source>Connections from all addresses that may wait at once for their &quot;[Joined]&quot; (default %1).</source>
        <translation>来自所有地址、可同时等待发出 &quot;[Joined]&quot; 的连接数 (默认 %1)。</translation>
    </message>
    <message>
        <source>Members that may be joined at once; more are refused (default %1).</source>
        <translation>可同时加入的成员数; 超出的连接被拒绝 (默认 %1)。</translation>
    </message>
    <message>
        <source>MiB the host may hold unsent for all members together before it drops the one furthest behind (default %1).</source>
        <translation>主机可为所有成员合计暂存的未发送数据 (MiB), 超出时断开落后最多的成员 (默认 %1)。</translation>
    </message>
    <message>
        <source>Do not send members who join late the drawing and the recent public lines.</source>
        <translation>不向迟到的成员补发绘图和最近的公开发言。</translation>
    </message>
    <message>
        <source>The host&apos;s name in the meeting.</source>
        <translation>主机在会议中的名字。</translation>
    </message>
    <message>
        <source>name</source>
        <translation>名字</translation>
    </message>
    <message>
        <source>The TCP port to listen on (default 600).</source>
        <translation>监听的 TCP 端口 (默认 600)。</translation>
    </message>
    <message>
        <source>port</source>
        <translation>端口</translation>
    </message>
    <message>
        <source>Answer each line on standard input with the send timer&apos;s figures (for the benchmark) instead of taking operator commands.</source>
        <translation>对标准输入的每一行回答发送定时器的数据 (供性能测试使用), 不接受操作命令。</translation>
    </message>
    <message>
        <source>the port must be a whole number from 0 to 65535</source>
        <translation>端口必须是 0 到 65535 之间的整数</translation>
    </message>
    <message>
        <source>the host&apos;s name (--name) must not be blank</source>
        <translation>主机的名字 (--name) 不能为空</translation>
    </message>
    <message>
        <source>the bounds of connections must be whole numbers from 1</source>
        <translation>连接数的上限必须是不小于 1 的整数</translation>
    </message>
    <message>
        <source>the send budget must be a whole number of MiB from 1</source>
        <translation>发送预算必须是不小于 1 的整数 (MiB)</translation>
    </message>
    <message>
        <source>Hosts an Orbisk meeting on this machine&apos;s network.</source>
        <translation>在本机所在的网络上主持一个 Orbisk 会议。</translation>
    </message>
    <message>
        <source>Members from one address that may be joined at once; more from it are refused (default %1).</source>
        <translation>同一地址最多同时加入的成员数; 超出者被拒绝 (默认 %1)。</translation>
    </message>
    <message>
        <source>A member that reads slower than the host sends lags on its own and holds nobody back. It is kept while at most 4 MiB wait for it and its connection has taken nothing for less than 30 s (its grace); past either it is dropped as too far behind and told so. Over the send budget, members that have taken nothing for a quarter second go first, longest first. Keep-alive finds a vanished member within half a minute.</source>
        <translation>接收比主机发送慢的成员只会自己落后, 不拖慢任何人。只要等待发给它的数据不超过 4 MiB, 且其连接未接收任何数据的时间少于 30 秒 (宽限期), 它就会被保留; 超过任一限度, 它会因落后太多而被断开, 并收到通知。超出发送预算时, 已有四分之一秒未接收数据的成员先被断开, 等待最久的最先。保活探测会在半分钟内发现已消失的成员。</translation>
    </message>
    <message>
        <source>Where the host&apos;s key and certificate are kept (default: $STATE_DIRECTORY, else $XDG_STATE_HOME/tavelin-host).</source>
        <translation>主机的密钥和证书保存的位置 (默认: $STATE_DIRECTORY, 否则 $XDG_STATE_HOME/tavelin-host).</translation>
    </message>
    <message>
        <source>directory</source>
        <translation>目录</translation>
    </message>
    <message>
        <source>cannot read the code file %1: %2</source>
        <translation>无法读取会议码文件 %1: %2</translation>
    </message>
    <message>
        <source>Members must give the meeting code on the first line of this file to join; copies that cannot give one are refused. The code may also come from the environment variable TAVELIN_MEETING_CODE.</source>
        <translation>成员须给出此文件第一行的会议码才能加入; 不能提供会议码的程序会被拒绝。会议码也可以来自环境变量 TAVELIN_MEETING_CODE。</translation>
    </message>
    <message>
        <source>file</source>
        <translation>文件</translation>
    </message>
    <message>
        <source>The meeting code itself (every user of this machine can read a command line: prefer --code-file).</source>
        <translation>会议码本身 (本机每个用户都能看到命令行: 最好用 --code-file)。</translation>
    </message>
    <message>
        <source>code</source>
        <translation>会议码</translation>
    </message>
    <message>
        <source>the meeting code must be one line of at most 255 characters that GBK can carry, not blank</source>
        <translation>会议码必须是一行不超过 255 个、GBK 能表示的字符, 且不能为空</translation>
    </message>
</context>
<context>
    <name>IdentityRefusal</name>
    <message>
        <source>主机 %1 (端口 %2)</source>
        <translation>主机 %1 (端口 %2)</translation>
    </message>
    <message>
        <source>如果主机确实换了 (例如换了电脑或重装了程序), 请在菜单&quot;网络会议 → 已记住的主机…&quot;中忘记旧的指纹, 再连接.</source>
        <translation>如果主机确实换了 (例如换了电脑或重装了程序), 请在菜单&quot;网络会议 → 已记住的主机…&quot;中忘记旧的指纹, 再连接.</translation>
    </message>
    <message>
        <source>%1 出示的身份与上次记住的不同, 没有连接.</source>
        <translation>%1 出示的身份与上次记住的不同, 没有连接.</translation>
    </message>
    <message>
        <source>记住的指纹: %1</source>
        <translation>记住的指纹: %1</translation>
    </message>
    <message>
        <source>出示的指纹: %1</source>
        <translation>出示的指纹: %1</translation>
    </message>
    <message>
        <source>可能有人冒充这台主机. 请向主持人核对主机现在的指纹.</source>
        <translation>可能有人冒充这台主机. 请向主持人核对主机现在的指纹.</translation>
    </message>
    <message>
        <source>%1 出示的身份与它在网络上宣布的不同, 没有连接.</source>
        <translation>%1 出示的身份与它在网络上宣布的不同, 没有连接.</translation>
    </message>
    <message>
        <source>宣布的指纹: %1</source>
        <translation>宣布的指纹: %1</translation>
    </message>
    <message>
        <source>可能有人冒充这台主机. 请向主持人核对主机的指纹, 或直接输入主机的地址连接.</source>
        <translation>可能有人冒充这台主机. 请向主持人核对主机的指纹, 或直接输入主机的地址连接.</translation>
    </message>
    <message>
        <source>%1 以前以加密连接, 这次却不提供加密, 没有连接.</source>
        <translation>%1 以前以加密连接, 这次却不提供加密, 没有连接.</translation>
    </message>
    <message>
        <source>可能有人冒充这台主机. 请向主持人核对.</source>
        <translation>可能有人冒充这台主机. 请向主持人核对.</translation>
    </message>
</context>
<context>
    <name>KickQuestion</name>
    <message>
        <source>要将 %1 请出会议吗?<byte value="xd"/>
<byte value="xd"/>
请出并禁止: 同时在本次会议中拒绝来自其地址的连接<byte value="xd"/>
      挡住这个地址; 本程序换了地址再来也挡住, 其他程序换了地址仍可加入; 主机本机的 127.0.0.0/8 与 ::1 算作一个</source>
        <translation>要将 %1 请出会议吗?<byte value="xd"/>
<byte value="xd"/>
请出并禁止: 同时在本次会议中拒绝来自其地址的连接<byte value="xd"/>
      挡住这个地址; 本程序换了地址再来也挡住, 其他程序换了地址仍可加入; 主机本机的 127.0.0.0/8 与 ::1 算作一个</translation>
    </message>
    <message>
        <source>请出(&amp;K)</source>
        <translation>请出(&amp;K)</translation>
    </message>
    <message>
        <source>请出并禁止</source>
        <translation>请出并禁止</translation>
    </message>
    <message>
        <source>取消(&amp;C)</source>
        <translation>取消(&amp;C)</translation>
    </message>
</context>
<context>
    <name>Meeting</name>
    <message>
        <source>会议已结束. 留言板和绘图板保留到您再次设为主机或连接主机.</source>
        <translation>会议已结束. 留言板和绘图板保留到您再次设为主机或连接主机.</translation>
    </message>
    <message>
        <source>%1 cleared the drawing board.</source>
        <translation>%1 清除了绘图板.</translation>
    </message>
    <message>
        <source>%1 disconnected.</source>
        <translation>%1 已断开连接.</translation>
    </message>
    <message>
        <source>%1 joined.</source>
        <translation>%1 加入了会议.</translation>
    </message>
    <message>
        <source>Kicked %1.</source>
        <translation>已将 %1 请出会议.</translation>
    </message>
    <message>
        <source>Banned %1.</source>
        <translation>已禁止 %1 再次加入.</translation>
    </message>
    <message>
        <source>主机已将您请出会议, 本次会议不再接受来自您这台电脑的连接.</source>
        <translation>主机已将您请出会议, 本次会议不再接受来自您这台电脑的连接.</translation>
    </message>
    <message>
        <source>主机已将您请出会议.</source>
        <translation>主机已将您请出会议.</translation>
    </message>
    <message>
        <source>会议人数已满, 无法加入.</source>
        <translation>会议人数已满, 无法加入.</translation>
    </message>
    <message>
        <source>Refused %1: the meeting is full (%2 members).</source>
        <translation>已拒绝 %1: 会议人数已满 (%2 人).</translation>
    </message>
    <message>
        <source>Refused %1: banned.</source>
        <translation>已拒绝 %1: 该地址已被禁止.</translation>
    </message>
    <message>
        <source>Refused %1: the meeting is locked.</source>
        <translation>已拒绝 %1: 会议已锁定.</translation>
    </message>
    <message>
        <source>Unbanned %1.</source>
        <translation>已解除对 %1 的禁止.</translation>
    </message>
    <message>
        <source>Meeting locked: new connections are refused.</source>
        <translation>会议已锁定: 拒绝新的连接.</translation>
    </message>
    <message>
        <source>Meeting unlocked.</source>
        <translation>会议已解除锁定.</translation>
    </message>
    <message>
        <source>断开连接.</source>
        <translation>断开连接.</translation>
    </message>
    <message>
        <source>成为主机.</source>
        <translation>成为主机.</translation>
    </message>
    <message>
        <source>正在连接...</source>
        <translation>正在连接...</translation>
    </message>
    <message>
        <source>这个地址或端口不能使用</source>
        <translation>这个地址或端口不能使用</translation>
    </message>
    <message>
        <source>连接 %1 不成功: %2.</source>
        <translation>连接 %1 不成功: %2.</translation>
    </message>
    <message>
        <source>Disconnected.</source>
        <translation>连接已断开.</translation>
    </message>
    <message>
        <source>正在重新连接…</source>
        <translation>正在重新连接…</translation>
    </message>
    <message>
        <source>已重新连接.</source>
        <translation>已重新连接.</translation>
    </message>
    <message>
        <source>%1 disconnected: too far behind.</source>
        <translation>%1 已断开连接: 落后太多.</translation>
    </message>
    <message>
        <source>主机拒绝了您加入会议.</source>
        <translation>主机拒绝了您加入会议.</translation>
    </message>
    <message>
        <source>您没有填写名字, 在本次会议中您的名字是 &quot;%1&quot;.</source>
        <translation>您没有填写名字, 在本次会议中您的名字是 &quot;%1&quot;.</translation>
    </message>
    <message>
        <source>您要的名字 &quot;%1&quot; 已有人使用, 在本次会议中您的名字是 &quot;%2&quot;.</source>
        <translation>您要的名字 &quot;%1&quot; 已有人使用, 在本次会议中您的名字是 &quot;%2&quot;.</translation>
    </message>
    <message>
        <source>主机已禁止来自您这台电脑的连接, 无法加入.</source>
        <translation>主机已禁止来自您这台电脑的连接, 无法加入.</translation>
    </message>
    <message>
        <source>会议已锁定, 不接受新的连接, 无法加入.</source>
        <translation>会议已锁定, 不接受新的连接, 无法加入.</translation>
    </message>
    <message>
        <source>没有进行中的会议.</source>
        <translation>没有进行中的会议.</translation>
    </message>
    <message>
        <source>连接已取消, 没有加入会议.</source>
        <translation>连接已取消, 没有加入会议.</translation>
    </message>
    <message>
        <source>Refused %1: the meeting is full for this address (%2 members).</source>
        <translation>已拒绝 %1: 来自该地址的会议人数已满 (%2 人).</translation>
    </message>
    <message>
        <source>您接收得太慢, 主机已断开与您的连接.</source>
        <translation>您接收得太慢, 主机已断开与您的连接.</translation>
    </message>
    <message>
        <source>正在重新连接…, 这一行没有发出, 仍在&quot;我的发言&quot;里.</source>
        <translation>正在重新连接…, 这一行没有发出, 仍在&quot;我的发言&quot;里.</translation>
    </message>
    <message>
        <source>没有主机的密钥, 会议不加密: %1</source>
        <translation>没有主机的密钥, 会议不加密: %1</translation>
    </message>
    <message>
        <source>主机不提供加密: 会议以明文进行.</source>
        <translation>主机不提供加密: 会议以明文进行.</translation>
    </message>
    <message>
        <source>主机 %1 端口 %2 的身份没有得到确认, 没有连接.</source>
        <translation>主机 %1 端口 %2 的身份没有得到确认, 没有连接.</translation>
    </message>
    <message>
        <source>Meeting code changed.</source>
        <translation>会议码已更改.</translation>
    </message>
    <message>
        <source>Meeting code set: new members must give it.</source>
        <translation>已设置会议码: 新成员须给出会议码.</translation>
    </message>
    <message>
        <source>Meeting code removed: members join without one.</source>
        <translation>已取消会议码: 成员无需会议码即可加入.</translation>
    </message>
    <message>
        <source>本次会议需要会议码, 您使用的程序无法提供, 无法加入.</source>
        <translation>本次会议需要会议码, 您使用的程序无法提供, 无法加入.</translation>
    </message>
    <message>
        <source>Refused %1: this meeting needs a code; this copy cannot give one.</source>
        <translation>拒绝了 %1: 本次会议需要会议码, 该程序无法提供.</translation>
    </message>
    <message>
        <source>A wrong meeting code from %1; it is answered in %2 s.</source>
        <translation>%1 给出的会议码不对; %2 秒后回答.</translation>
    </message>
    <message>
        <source>%1 的连接没有加密: 给 %1 的密谈在网络上可能被人看到.</source>
        <translation>%1 的连接没有加密: 给 %1 的密谈在网络上可能被人看到.</translation>
    </message>
    <message>
        <source>%1 的连接没有加密: 您给 %1 的密谈在网络上可能被人看到.</source>
        <translation>%1 的连接没有加密: 您给 %1 的密谈在网络上可能被人看到.</translation>
    </message>
    <message>
        <source>The host asks for a meeting code over an unencrypted connection; it is not sent.</source>
        <translation>主机通过未加密的连接要求会议码; 没有发送.</translation>
    </message>
    <message>
        <source>The meeting code was wrong.</source>
        <translation>会议码不对.</translation>
    </message>
    <message>
        <source>This meeting needs a code.</source>
        <translation>这个会议需要会议码.</translation>
    </message>
    <message>
        <source>Meeting code sent; the host checks it.</source>
        <translation>会议码已发送, 主机正在核对.</translation>
    </message>
    <message>
        <source>您与主机的连接没有加密: 密谈在网络上可能被人看到.</source>
        <translation>您与主机的连接没有加密: 密谈在网络上可能被人看到.</translation>
    </message>
</context>
<context>
    <name>MeetingArea</name>
    <message>
        <source>我的发言</source>
        <translation>我的发言</translation>
    </message>
    <message>
        <source>发送</source>
        <translation>发送</translation>
    </message>
    <message>
        <source>留言板</source>
        <translation>留言板</translation>
    </message>
    <message>
        <source>绘图板</source>
        <translation>绘图板</translation>
    </message>
</context>
<context>
    <name>MeetingCompleter</name>
    <message>
        <source>%1  %2  %3 人</source>
        <translation>%1  %2  %3 人</translation>
    </message>
</context>
<context>
    <name>MeetingListener</name>
    <message>
        <source>The port %1 is not a TCP port.</source>
        <translation>%1 不是一个 TCP 端口。</translation>
    </message>
</context>
<context>
    <name>MeetingLog</name>
    <message>
        <source>txt 文件 (*.txt)|*.txt|Text files (*.txt)|*.txt|Ini Files (*.ini)|*.ini|Registry Files (*.log)|*.log|Depuration Files (*.dpr)|*.dpr|All files (*.*)|*.*</source>
        <translation>txt 文件 (*.txt)|*.txt|文本文件 (*.txt)|*.txt|Ini 文件 (*.ini)|*.ini|注册表文件 (*.log)|*.log|调试文件 (*.dpr)|*.dpr|所有文件 (*.*)|*.*</translation>
    </message>
    <message>
        <source>留言板的全文未能完整保存在临时文件中</source>
        <translation>留言板的全文未能完整保存在临时文件中</translation>
    </message>
    <message>
        <source>要保存会议记录吗?</source>
        <translation>要保存会议记录吗?</translation>
    </message>
    <message>
        <source>会议记录</source>
        <translation>会议记录</translation>
    </message>
    <message>
        <source>无法保存会议记录到 %1:
%2
请另选一个文件名, 或取消而不保存。</source>
        <translation>无法保存会议记录到 %1:
%2
请另选一个文件名, 或取消而不保存。</translation>
    </message>
</context>
<context>
    <name>MeetingSocket</name>
    <message>
        <source>Cannot connect to &quot;%1&quot; on port %2.</source>
        <translation>无法连接端口 %2 上的 &quot;%1&quot;。</translation>
    </message>
    <message>
        <source>Connection timed out</source>
        <translation>连接超时</translation>
    </message>
</context>
<context>
    <name>MessageBox</name>
    <message>
        <source>标题</source>
        <translation>标题</translation>
    </message>
    <message>
        <source>确定(&amp;0)</source>
        <translation>确定(&amp;0)</translation>
    </message>
    <message>
        <source>取消(&amp;C)</source>
        <translation>取消(&amp;C)</translation>
    </message>
    <message>
        <source>终止(&amp;A)</source>
        <translation>终止(&amp;A)</translation>
    </message>
    <message>
        <source>重试(&amp;R)</source>
        <translation>重试(&amp;R)</translation>
    </message>
    <message>
        <source>忽略(&amp;I)</source>
        <translation>忽略(&amp;I)</translation>
    </message>
    <message>
        <source>否(&amp;N)</source>
        <translation>否(&amp;N)</translation>
    </message>
    <message>
        <source>是(&amp;Y)</source>
        <translation>是(&amp;Y)</translation>
    </message>
    <message>
        <source>帮助(&amp;H)</source>
        <translation>帮助(&amp;H)</translation>
    </message>
    <message>
        <source>揭示文本</source>
        <translation>揭示文本</translation>
    </message>
</context>
<context>
    <name>NoticeBoxes</name>
    <message>
        <source>对不起,不能发送空消息</source>
        <translation>对不起,不能发送空消息</translation>
    </message>
    <message>
        <source>密谈前请先在&quot;与会成员列表&quot;中选择对象.</source>
        <translation>密谈前请先在&quot;与会成员列表&quot;中选择对象.</translation>
    </message>
    <message>
        <source>请先设置主机IP地址</source>
        <translation>请先设置主机IP地址</translation>
    </message>
    <message>
        <source>无法在端口 %1 上主持会议: 该端口已被占用, 或低于 1024 而需要管理员权限 (%2)。请用&quot;设置端口&quot;换一个端口后再试。</source>
        <translation>无法在端口 %1 上主持会议: 该端口已被占用, 或低于 1024 而需要管理员权限 (%2)。请用&quot;设置端口&quot;换一个端口后再试。</translation>
    </message>
    <message>
        <source>连接服务器不成功.</source>
        <translation>连接服务器不成功.</translation>
    </message>
    <message>
        <source>%1: %2.</source>
        <translation>%1: %2.</translation>
    </message>
    <message>
        <source>这台主机在端口 %1 上主持会议: 请在&quot;服务器IP&quot;的列表中选它, 或用&quot;设置端口&quot;改为 %1 后再连接.</source>
        <translation>这台主机在端口 %1 上主持会议: 请在&quot;服务器IP&quot;的列表中选它, 或用&quot;设置端口&quot;改为 %1 后再连接.</translation>
    </message>
    <message>
        <source>该地址上没有在这个端口主持的会议. 请向主持人问清主机的端口, 用&quot;设置端口&quot;改好后再连接.</source>
        <translation>该地址上没有在这个端口主持的会议. 请向主持人问清主机的端口, 用&quot;设置端口&quot;改好后再连接.</translation>
    </message>
    <message>
        <source>请检查&quot;服务器IP&quot;中的地址或名字.</source>
        <translation>请检查&quot;服务器IP&quot;中的地址或名字.</translation>
    </message>
    <message>
        <source>主机没有应答: 请确认它已开机并在同一网络中, 防火墙没有挡住这个端口.</source>
        <translation>主机没有应答: 请确认它已开机并在同一网络中, 防火墙没有挡住这个端口.</translation>
    </message>
    <message>
        <source>请检查本机的网络连接和&quot;服务器IP&quot;中的地址.</source>
        <translation>请检查本机的网络连接和&quot;服务器IP&quot;中的地址.</translation>
    </message>
</context>
<context>
    <name>OperatorConsole</name>
    <message>
        <source>unknown command &quot;%1&quot;; the commands are %2</source>
        <translation>未知的命令 &quot;%1&quot;; 可用的命令有 %2</translation>
    </message>
    <message>
        <source>no members</source>
        <translation>没有成员</translation>
    </message>
    <message>
        <source>banned: %1</source>
        <translation>已禁止: %1</translation>
    </message>
    <message>
        <source>locked: new connections are refused</source>
        <translation>已锁定: 拒绝新的连接</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is the host itself</source>
        <translation>&quot;%1&quot; 是主机自己</translation>
    </message>
    <message>
        <source>nobody in the meeting is called &quot;%1&quot;; &quot;who&quot; lists the members</source>
        <translation>会议中没有叫 &quot;%1&quot; 的成员; 用 &quot;who&quot; 列出成员</translation>
    </message>
    <message>
        <source>%1 is not banned</source>
        <translation>%1 没有被禁止</translation>
    </message>
    <message>
        <source>TLS</source>
        <translation>TLS</translation>
    </message>
    <message>
        <source>plain</source>
        <translation>明文</translation>
    </message>
    <message>
        <source>Operator commands, one a line on standard input:
  who            the handle (#3), name, address and link of each member (TLS: encrypted,
                 plain: in the clear), then the bans and the lock
  kick NAME      remove the member; NAME is the name as &quot;who&quot; shows it, or its handle
  ban NAME       remove the member and refuse its address until unbanned
  unban ADDRESS  let the address in again
  lock           refuse every new connection; members stay
  unlock         let newcomers in again
  code           whether a meeting code is set (it is never shown)
  code TEXT      members must give TEXT to join; copies that cannot give one are refused
  code off       members join without a code; members already in stay either way
  say TEXT       a public line from the host
  help           this list
A ban keeps out the banned address for the rest of the meeting. This machine&apos;s own addresses
(127.0.0.0/8 and ::1) count as one: a ban of one keeps out all of them. Any other ban covers
that address, and each address from which this program comes back holding the banned member&apos;s
resume token; another program on another address of that computer is let in.
Names compare as people see them: surrounding spaces trimmed, case and width folded, and
look-alike letters of other scripts alike. Bans and the lock last until lifted or the host
ends. The end of standard input ends the commands, not the meeting.</source>
        <translation>操作命令, 在标准输入上每行一条:
  who            列出每个成员的编号 (#3)、名字、地址和连接 (TLS: 加密,
                 明文: 不加密), 然后是禁止的地址和锁定
  kick 名字      请出该成员; 名字即 &quot;who&quot; 显示的名字, 或其编号
  ban 名字       请出该成员, 并拒绝其地址, 直到解除禁止
  unban 地址     重新允许该地址加入
  lock           拒绝所有新的连接; 已在会议中的成员不受影响
  unlock         重新允许新成员加入
  code           显示是否设置了会议码 (从不显示会议码本身)
  code 文字      成员须给出该文字才能加入; 不能提供会议码的程序会被拒绝
  code off       成员无需会议码即可加入; 已在会议中的成员都不受影响
  say 文字       以主机的名义公开发言
  help           显示这份列表
禁止在本次会议的剩余时间里挡住被禁止的地址。本机自己的地址 (127.0.0.0/8 与 ::1) 算作一个:
禁止其中一个就挡住全部。其他的禁止挡住那个地址, 以及本程序带着被禁止成员的恢复凭据换了地址再来时的每个地址; 那台电脑上的其他程序换了地址仍可加入。
名字按人眼所见比较: 去掉首尾空格, 不分大小写和全角半角, 其他文字中形状相同的字母也视为相同。
禁止和锁定一直有效, 直到解除或主机结束。标准输入结束时只是不再接受命令, 会议继续。</translation>
    </message>
    <message>
        <source>who, kick NAME, ban NAME, unban ADDRESS, lock, unlock, code [TEXT|off], say TEXT, help</source>
        <translation>who, kick 名字, ban 名字, unban 地址, lock, unlock, code [文字|off], say 文字, help</translation>
    </message>
    <message>
        <source>a meeting code is set</source>
        <translation>已设置会议码</translation>
    </message>
    <message>
        <source>no meeting code is set</source>
        <translation>没有设置会议码</translation>
    </message>
    <message>
        <source>the meeting code must be one line of at most 255 characters that GBK can carry; it is unchanged</source>
        <translation>会议码必须是一行不超过 255 个、GBK 能表示的字符; 会议码没有改变</translation>
    </message>
</context>
<context>
    <name>OwnName</name>
    <message>
        <source>请先在&quot;您的大名&quot;中填写您的名字</source>
        <translation>请先在&quot;您的大名&quot;中填写您的名字</translation>
    </message>
</context>
<context>
    <name>PinnedHostsDialog</name>
    <message>
        <source>忘记(&amp;F)</source>
        <translation>忘记(&amp;F)</translation>
    </message>
    <message>
        <source>已记住的主机</source>
        <translation>已记住的主机</translation>
    </message>
    <message>
        <source>第一次加入一台主机时, 本程序记住它的指纹; 以后它出示别的指纹就不连接. 只有主持人确认主机确实换了, 才忘记它.</source>
        <translation>第一次加入一台主机时, 本程序记住它的指纹; 以后它出示别的指纹就不连接. 只有主持人确认主机确实换了, 才忘记它.</translation>
    </message>
    <message>
        <source>关闭</source>
        <translation>关闭</translation>
    </message>
    <message>
        <source>%1 端口 %2
%3</source>
        <translation>%1 端口 %2
%3</translation>
    </message>
    <message>
        <source>(还没有记住任何主机)</source>
        <translation>(还没有记住任何主机)</translation>
    </message>
</context>
<context>
    <name>RosterMenu</name>
    <message>
        <source>锁定会议 (拒绝新的连接)</source>
        <translation>锁定会议 (拒绝新的连接)</translation>
    </message>
    <message>
        <source>解除禁止 %1</source>
        <translation>解除禁止 %1</translation>
    </message>
    <message>
        <source>更改会议码…</source>
        <translation>更改会议码…</translation>
    </message>
    <message>
        <source>设置会议码…</source>
        <translation>设置会议码…</translation>
    </message>
    <message>
        <source>取消会议码</source>
        <translation>取消会议码</translation>
    </message>
</context>
<context>
    <name>RosterModel</name>
    <message>
        <source>%1, 加密连接</source>
        <translation>%1, 加密连接</translation>
    </message>
</context>
<context>
    <name>RosterPanel</name>
    <message>
        <source>您的大名</source>
        <translation>您的大名</translation>
    </message>
    <message>
        <source>与会成员列表</source>
        <translation>与会成员列表</translation>
    </message>
    <message>
        <source>密谈</source>
        <translation>密谈</translation>
    </message>
    <message>
        <source>反向选择</source>
        <translation>反向选择</translation>
    </message>
    <message>
        <source>出局</source>
        <translation>出局</translation>
    </message>
</context>
<context>
    <name>SaveNames</name>
    <message>
        <source>[%1时%2分]</source>
        <translation>[%1时%2分]</translation>
    </message>
</context>
<context>
    <name>SecurityStatus</name>
    <message>
        <source>会议已加密. 本机的指纹: %1 (成员可以向您核对)</source>
        <translation>会议已加密. 本机的指纹: %1 (成员可以向您核对)</translation>
    </message>
    <message>
        <source>已加密连接. 主机的指纹: %1</source>
        <translation>已加密连接. 主机的指纹: %1</translation>
    </message>
</context>
<context>
    <name>ShownLine</name>
    <message>
        <source> …[此行共 %1 字, 只显示前 %2 字; 会议记录保存全文]</source>
        <translation> …[此行共 %1 字, 只显示前 %2 字; 会议记录保存全文]</translation>
    </message>
</context>
<context>
    <name>StartUp</name>
    <message>
        <source>Orbisk cannot start: %1.</source>
        <translation>Orbisk 无法启动: %1。</translation>
    </message>
</context>
<context>
    <name>frmAbout</name>
    <message>
        <source>关于 %1</source>
        <translation>关于 %1</translation>
    </message>
    <message>
        <source>版本 %1</source>
        <translation>版本 %1</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>确定</translation>
    </message>
    <message>
        <source>系统信息(&amp;S)...</source>
        <translation>系统信息(&amp;S)...</translation>
    </message>
    <message>
        <source>此时系统信息不可用</source>
        <translation>此时系统信息不可用</translation>
    </message>
</context>
<context>
    <name>frmMEET</name>
    <message>
        <source>[本机IP:%1]</source>
        <translation>[本机IP:%1]</translation>
    </message>
    <message>
        <source>端口设置未能保存到 %1: %2</source>
        <translation>端口设置未能保存到 %1: %2</translation>
    </message>
</context>
<context>
    <name>frmPorts</name>
    <message>
        <source>端口设置</source>
        <translation>端口设置</translation>
    </message>
    <message>
        <source>服务器端口设置</source>
        <translation>服务器端口设置</translation>
    </message>
    <message>
        <source>确认</source>
        <translation>确认</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>端口必须是 1 到 65535 之间的整数。</source>
        <translation>端口必须是 1 到 65535 之间的整数。</translation>
    </message>
</context>
<context>
    <name>frmhelp</name>
    <message>
        <source>系统帮助</source>
        <translation>系统帮助</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>确定</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>取消</translation>
    </message>
</context>
</TS>
