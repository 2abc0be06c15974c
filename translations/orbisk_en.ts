<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name>CodeDialog</name>
    <message>
        <source>显示会议码(&amp;S)</source>
        <translation>&amp;Show the code</translation>
    </message>
    <message>
        <source>会议码</source>
        <translation>Meeting code</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>会议码不对, 主机没有让您加入. 请再输入一次 (可以问主持人); 取消则离开会议.</source>
        <translation>The meeting code was wrong and the host did not let you in. Type it again (ask the host if need be); Cancel leaves the meeting.</translation>
    </message>
    <message>
        <source>这个会议需要会议码才能加入. 请输入主持人告诉您的会议码; 取消则离开会议.</source>
        <translation>This meeting needs a code to join. Type the code the host gave you; Cancel leaves the meeting.</translation>
    </message>
    <message>
        <source>设置会议码</source>
        <translation>Set the meeting code</translation>
    </message>
    <message>
        <source>新成员须输入这个会议码才能加入, 会议码只经加密连接传送. 不能提供会议码的旧版程序会被拒绝; 已在会议中的成员不受影响.</source>
        <translation>New members must give this code to join; it travels over encrypted connections only. Older programs that cannot give one are refused; members already in the meeting stay.</translation>
    </message>
</context>
<context>
    <name>ColourSwatch</name>
    <message>
        <source>白色</source>
        <translation>White</translation>
    </message>
    <message>
        <source>银灰色</source>
        <translation>Silver</translation>
    </message>
    <message>
        <source>红色</source>
        <translation>Red</translation>
    </message>
    <message>
        <source>橙色</source>
        <translation>Orange</translation>
    </message>
    <message>
        <source>黄色</source>
        <translation>Yellow</translation>
    </message>
    <message>
        <source>绿色</source>
        <translation>Green</translation>
    </message>
    <message>
        <source>蓝色</source>
        <translation>Blue</translation>
    </message>
    <message>
        <source>洋红色</source>
        <translation>Magenta</translation>
    </message>
    <message>
        <source>黑色</source>
        <translation>Black</translation>
    </message>
    <message>
        <source>灰色</source>
        <translation>Grey</translation>
    </message>
    <message>
        <source>深红色</source>
        <translation>Dark red</translation>
    </message>
    <message>
        <source>棕色</source>
        <translation>Brown</translation>
    </message>
    <message>
        <source>橄榄色</source>
        <translation>Olive</translation>
    </message>
    <message>
        <source>深绿色</source>
        <translation>Dark green</translation>
    </message>
    <message>
        <source>深蓝色</source>
        <translation>Dark blue</translation>
    </message>
    <message>
        <source>紫色</source>
        <translation>Purple</translation>
    </message>
</context>
<context>
    <name>CommonDialog</name>
    <message>
        <source>%1 已经存在.
要替换它吗?</source>
        <translation>%1 already exists.
Do you want to replace it?</translation>
    </message>
</context>
<context>
    <name>ConnectionPanel</name>
    <message>
        <source>服务器IP</source>
        <translation>Server IP</translation>
    </message>
    <message>
        <source>运行状态</source>
        <translation>Status</translation>
    </message>
    <message>
        <source>设为主机</source>
        <translation>Host</translation>
    </message>
    <message>
        <source>连接主机</source>
        <translation>Connect</translation>
    </message>
    <message>
        <source>断开连接</source>
        <translation>Disconnect</translation>
    </message>
    <message>
        <source>设置端口</source>
        <translation>Set Port</translation>
    </message>
    <message>
        <source>One or more connections are currently open.  Disconnect before attempting to change the port settings.</source>
        <translation>One or more connections are currently open.  Disconnect before attempting to change the port settings.</translation>
    </message>
</context>
<context>
    <name>ConsoleHost</name>
    <message>
        <source>listening on port %1</source>
        <translation>listening on port %1</translation>
    </message>
    <message>
        <source>cannot host on port %1 (%2): choose another with --port</source>
        <translation>cannot host on port %1 (%2): choose another with --port</translation>
    </message>
    <message>
        <source>a blank line is not sent</source>
        <translation>a blank line is not sent</translation>
    </message>
    <message>
        <source>fingerprint %1: members of this program check it on joining over TLS</source>
        <translation>fingerprint %1: members of this program check it on joining over TLS</translation>
    </message>
</context>
<context>
    <name>DnsSd</name>
    <message>
        <source>Orbisk: no DNS-SD (Avahi: %1); meetings are neither announced nor listed</source>
        <translation>Orbisk: no DNS-SD (Avahi: %1); meetings are neither announced nor listed</translation>
    </message>
</context>
<context>
    <name>DrawingBoard</name>
    <message>
        <source>清除</source>
        <translation>Clear</translation>
    </message>
    <message>
        <source>保存</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>清除所有人的绘图板?</source>
        <translation>Clear everyone&apos;s drawing board?</translation>
    </message>
    <message>
        <source>写入失败</source>
        <translation>Writing failed</translation>
    </message>
    <message>
        <source>windows 图像文件 (*.bmp)|*.*</source>
        <translation>Windows bitmap files (*.bmp)|*.*</translation>
    </message>
    <message>
        <source>绘图</source>
        <translation>Drawing</translation>
    </message>
    <message>
        <source>无法保存绘图到 %1:
%2</source>
        <translation>Cannot save the drawing to %1:
%2</translation>
    </message>
    <message>
        <source>绘图板</source>
        <translation>Drawing Board</translation>
    </message>
</context>
<context>
    <name>FrmMainMDI</name>
    <message>
        <source>文件</source>
        <translation>File</translation>
    </message>
    <message>
        <source>打开</source>
        <translation>Open</translation>
    </message>
    <message>
        <source>保存</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>退出</source>
        <translation>Exit</translation>
    </message>
    <message>
        <source>网络会议</source>
        <translation>Meeting</translation>
    </message>
    <message>
        <source>进入会议</source>
        <translation>Enter Meeting</translation>
    </message>
    <message>
        <source>帮助</source>
        <translation>Help</translation>
    </message>
    <message>
        <source>关于</source>
        <translation>About</translation>
    </message>
    <message>
        <source>已记住的主机…</source>
        <translation>Remembered Hosts…</translation>
    </message>
</context>
<context>
    <name>HostConnection</name>
    <message>
        <source>%1 端口 %2</source>
        <translation>%1 port %2</translation>
    </message>
    <message>
        <source>对方拒绝连接</source>
        <translation>the connection was refused</translation>
    </message>
    <message>
        <source>找不到这台主机</source>
        <translation>the host was not found</translation>
    </message>
    <message>
        <source>连接超时</source>
        <translation>the connection timed out</translation>
    </message>
    <message>
        <source>网络不可达</source>
        <translation>the network is unreachable</translation>
    </message>
</context>
<context>
    <name>HostIdentity</name>
    <message>
        <source>Cannot create the folder %1.</source>
        <translation>Cannot create the folder %1.</translation>
    </message>
    <message>
        <source>Cannot read %1: %2</source>
        <translation>Cannot read %1: %2</translation>
    </message>
    <message>
        <source>Cannot make the host&apos;s key.</source>
        <translation>Cannot make the host&apos;s key.</translation>
    </message>
    <message>
        <source>Cannot write %1: %2</source>
        <translation>Cannot write %1: %2</translation>
    </message>
</context>
<context>
    <name>HostOptions</name>
    <message>
        <source>Connections from one address that may wait at once for their &quot;[Joined]&quot; (default %1).</source>
        <translation>Connections from one address that may wait at once for their &quot;[Joined]&quot; (default %1).</translation>
    </message>
    <message>
        <source>count</source>
        <translation>count</translation>
    </message>
    <message>
        <source>Connections from all addresses that may wait at once for their &quot;[Joined]&quot; (default %1).</source>
        <translation>Connections from all addresses that may wait at once for their &quot;[Joined]&quot; (default %1).</translation>
    </message>
    <message>
        <source>Members that may be joined at once; more are refused (default %1).</source>
        <translation>Members that may be joined at once; more are refused (default %1).</translation>
    </message>
    <message>
        <source>MiB the host may hold unsent for all members together before it drops the one furthest behind (default %1).</source>
        <translation>MiB the host may hold unsent for all members together before it drops the one furthest behind (default %1).</translation>
    </message>
    <message>
        <source>Do not send members who join late the drawing and the recent public lines.</source>
        <translation>Do not send members who join late the drawing and the recent public lines.</translation>
    </message>
    <message>
        <source>The host&apos;s name in the meeting.</source>
        <translation>The host&apos;s name in the meeting.</translation>
    </message>
    <message>
        <source>name</source>
        <translation>name</translation>
    </message>
    <message>
        <source>The TCP port to listen on (default 600).</source>
        <translation>The TCP port to listen on (default 600).</translation>
    </message>
    <message>
        <source>port</source>
        <translation>port</translation>
    </message>
    <message>
        <source>Answer each line on standard input with the send timer&apos;s figures (for the benchmark) instead of taking operator commands.</source>
        <translation>Answer each line on standard input with the send timer&apos;s figures (for the benchmark) instead of taking operator commands.</translation>
    </message>
    <message>
        <source>the port must be a whole number from 0 to 65535</source>
        <translation>the port must be a whole number from 0 to 65535</translation>
    </message>
    <message>
        <source>the host&apos;s name (--name) must not be blank</source>
        <translation>the host&apos;s name (--name) must not be blank</translation>
    </message>
    <message>
        <source>the bounds of connections must be whole numbers from 1</source>
        <translation>the bounds of connections must be whole numbers from 1</translation>
    </message>
    <message>
        <source>the send budget must be a whole number of MiB from 1</source>
        <translation>the send budget must be a whole number of MiB from 1</translation>
    </message>
    <message>
        <source>Hosts an Orbisk meeting on this machine&apos;s network.</source>
        <translation>Hosts an Orbisk meeting on this machine&apos;s network.</translation>
    </message>
    <message>
        <source>Members from one address that may be joined at once; more from it are refused (default %1).</source>
        <translation>Members from one address that may be joined at once; more from it are refused (default %1).</translation>
    </message>
    <message>
        <source>A member that reads slower than the host sends lags on its own and holds nobody back. It is kept while at most 4 MiB wait for it and its connection has taken nothing for less than 30 s (its grace); past either it is dropped as too far behind and told so. Over the send budget, members that have taken nothing for a quarter second go first, longest first. Keep-alive finds a vanished member within half a minute.</source>
        <translation>A member that reads slower than the host sends lags on its own and holds nobody back. It is kept while at most 4 MiB wait for it and its connection has taken nothing for less than 30 s (its grace); past either it is dropped as too far behind and told so. Over the send budget, members that have taken nothing for a quarter second go first, longest first. Keep-alive finds a vanished member within half a minute.</translation>
    </message>
    <message>
        <source>Where the host&apos;s key and certificate are kept (default: $STATE_DIRECTORY, else $XDG_STATE_HOME/tavelin-host).</source>
        <translation>Where the host&apos;s key and certificate are kept (default: $STATE_DIRECTORY, else $XDG_STATE_HOME/tavelin-host).</translation>
    </message>
    <message>
        <source>directory</source>
        <translation>directory</translation>
    </message>
    <message>
        <source>cannot read the code file %1: %2</source>
        <translation>cannot read the code file %1: %2</translation>
    </message>
    <message>
        <source>Members must give the meeting code on the first line of this file to join; copies that cannot give one are refused. The code may also come from the environment variable TAVELIN_MEETING_CODE.</source>
        <translation>Members must give the meeting code on the first line of this file to join; copies that cannot give one are refused. The code may also come from the environment variable TAVELIN_MEETING_CODE.</translation>
    </message>
    <message>
        <source>file</source>
        <translation>file</translation>
    </message>
    <message>
        <source>The meeting code itself (every user of this machine can read a command line: prefer --code-file).</source>
        <translation>The meeting code itself (every user of this machine can read a command line: prefer --code-file).</translation>
    </message>
    <message>
        <source>code</source>
        <translation>code</translation>
    </message>
    <message>
        <source>the meeting code must be one line of at most 255 characters that GBK can carry, not blank</source>
        <translation>the meeting code must be one line of at most 255 characters that GBK can carry, not blank</translation>
    </message>
</context>
<context>
    <name>IdentityRefusal</name>
    <message>
        <source>主机 %1 (端口 %2)</source>
        <translation>The host %1 (port %2)</translation>
    </message>
    <message>
        <source>如果主机确实换了 (例如换了电脑或重装了程序), 请在菜单&quot;网络会议 → 已记住的主机…&quot;中忘记旧的指纹, 再连接.</source>
        <translation>If the host really changed (another computer, or the program installed anew), forget the old fingerprint under &quot;Meeting → Remembered Hosts…&quot; and connect again.</translation>
    </message>
    <message>
        <source>%1 出示的身份与上次记住的不同, 没有连接.</source>
        <translation>%1 presented another identity than the one remembered: not connected.</translation>
    </message>
    <message>
        <source>记住的指纹: %1</source>
        <translation>Remembered fingerprint: %1</translation>
    </message>
    <message>
        <source>出示的指纹: %1</source>
        <translation>Presented fingerprint: %1</translation>
    </message>
    <message>
        <source>可能有人冒充这台主机. 请向主持人核对主机现在的指纹.</source>
        <translation>Someone may be posing as this host. Check the host&apos;s present fingerprint with its person.</translation>
    </message>
    <message>
        <source>%1 出示的身份与它在网络上宣布的不同, 没有连接.</source>
        <translation>%1 presented another identity than the one it announced on the network: not connected.</translation>
    </message>
    <message>
        <source>宣布的指纹: %1</source>
        <translation>Announced fingerprint: %1</translation>
    </message>
    <message>
        <source>可能有人冒充这台主机. 请向主持人核对主机的指纹, 或直接输入主机的地址连接.</source>
        <translation>Someone may be posing as this host. Check the host&apos;s fingerprint with its person, or type the host&apos;s address to connect.</translation>
    </message>
    <message>
        <source>%1 以前以加密连接, 这次却不提供加密, 没有连接.</source>
        <translation>%1 was joined encrypted before but now offers no encryption: not connected.</translation>
    </message>
    <message>
        <source>可能有人冒充这台主机. 请向主持人核对.</source>
        <translation>Someone may be posing as this host. Check with its person.</translation>
    </message>
</context>
<context>
    <name>KickQuestion</name>
    <message>
        <source>要将 %1 请出会议吗?<byte value="xd"/>
<byte value="xd"/>
请出并禁止: 同时在本次会议中拒绝来自其地址的连接<byte value="xd"/>
      挡住这个地址; 本程序换了地址再来也挡住, 其他程序换了地址仍可加入; 主机本机的 127.0.0.0/8 与 ::1 算作一个</source>
        <translation>Remove %1 from the meeting?<byte value="xd"/>
<byte value="xd"/>
Ban: remove, and also refuse connections from that address for the rest of this meeting<byte value="xd"/>
      that address is kept out, and so is this program coming back from another; other programs can still join from another address; this host&apos;s own 127.0.0.0/8 and ::1 count as one</translation>
    </message>
    <message>
        <source>请出(&amp;K)</source>
        <translation>&amp;Remove</translation>
    </message>
    <message>
        <source>请出并禁止</source>
        <translation>&amp;Ban</translation>
    </message>
    <message>
        <source>取消(&amp;C)</source>
        <translation>&amp;Cancel</translation>
    </message>
</context>
<context>
    <name>Meeting</name>
    <message>
        <source>会议已结束. 留言板和绘图板保留到您再次设为主机或连接主机.</source>
        <translation>The meeting has ended. The message board and the drawing board stay until you host or connect again.</translation>
    </message>
    <message>
        <source>%1 cleared the drawing board.</source>
        <translation>%1 cleared the drawing board.</translation>
    </message>
    <message>
        <source>%1 disconnected.</source>
        <translation>%1 disconnected.</translation>
    </message>
    <message>
        <source>%1 joined.</source>
        <translation>%1 joined.</translation>
    </message>
    <message>
        <source>Kicked %1.</source>
        <translation>Kicked %1.</translation>
    </message>
    <message>
        <source>Banned %1.</source>
        <translation>Banned %1.</translation>
    </message>
    <message>
        <source>主机已将您请出会议, 本次会议不再接受来自您这台电脑的连接.</source>
        <translation>The host has removed you from the meeting; this meeting accepts no more connections from your computer.</translation>
    </message>
    <message>
        <source>主机已将您请出会议.</source>
        <translation>The host has removed you from the meeting.</translation>
    </message>
    <message>
        <source>会议人数已满, 无法加入.</source>
        <translation>The meeting is full; you cannot join.</translation>
    </message>
    <message>
        <source>Refused %1: the meeting is full (%2 members).</source>
        <translation>Refused %1: the meeting is full (%2 members).</translation>
    </message>
    <message>
        <source>Refused %1: banned.</source>
        <translation>Refused %1: banned.</translation>
    </message>
    <message>
        <source>Refused %1: the meeting is locked.</source>
        <translation>Refused %1: the meeting is locked.</translation>
    </message>
    <message>
        <source>Unbanned %1.</source>
        <translation>Unbanned %1.</translation>
    </message>
    <message>
        <source>Meeting locked: new connections are refused.</source>
        <translation>Meeting locked: new connections are refused.</translation>
    </message>
    <message>
        <source>Meeting unlocked.</source>
        <translation>Meeting unlocked.</translation>
    </message>
    <message>
        <source>断开连接.</source>
        <translation>Disconnected.</translation>
    </message>
    <message>
        <source>成为主机.</source>
        <translation>Hosting.</translation>
    </message>
    <message>
        <source>正在连接...</source>
        <translation>Connecting...</translation>
    </message>
    <message>
        <source>这个地址或端口不能使用</source>
        <translation>This address or port cannot be used</translation>
    </message>
    <message>
        <source>连接 %1 不成功: %2.</source>
        <translation>Connecting to %1 failed: %2.</translation>
    </message>
    <message>
        <source>Disconnected.</source>
        <translation>Disconnected.</translation>
    </message>
    <message>
        <source>正在重新连接…</source>
        <translation>Reconnecting…</translation>
    </message>
    <message>
        <source>已重新连接.</source>
        <translation>Reconnected.</translation>
    </message>
    <message>
        <source>%1 disconnected: too far behind.</source>
        <translation>%1 disconnected: too far behind.</translation>
    </message>
    <message>
        <source>主机拒绝了您加入会议.</source>
        <translation>The host refused to let you join the meeting.</translation>
    </message>
    <message>
        <source>您没有填写名字, 在本次会议中您的名字是 &quot;%1&quot;.</source>
        <translation>You gave no name; in this meeting your name is &quot;%1&quot;.</translation>
    </message>
    <message>
        <source>您要的名字 &quot;%1&quot; 已有人使用, 在本次会议中您的名字是 &quot;%2&quot;.</source>
        <translation>The name &quot;%1&quot; you asked for is already in use; in this meeting your name is &quot;%2&quot;.</translation>
    </message>
    <message>
        <source>主机已禁止来自您这台电脑的连接, 无法加入.</source>
        <translation>The host has banned connections from your computer; you cannot join.</translation>
    </message>
    <message>
        <source>会议已锁定, 不接受新的连接, 无法加入.</source>
        <translation>The meeting is locked to new connections; you cannot join.</translation>
    </message>
    <message>
        <source>没有进行中的会议.</source>
        <translation>No meeting is open.</translation>
    </message>
    <message>
        <source>连接已取消, 没有加入会议.</source>
        <translation>The connection was cancelled; you did not join a meeting.</translation>
    </message>
    <message>
        <source>Refused %1: the meeting is full for this address (%2 members).</source>
        <translation>Refused %1: the meeting is full for this address (%2 members).</translation>
    </message>
    <message>
        <source>您接收得太慢, 主机已断开与您的连接.</source>
        <translation>You received too slowly; the host has closed your connection.</translation>
    </message>
    <message>
        <source>正在重新连接…, 这一行没有发出, 仍在&quot;我的发言&quot;里.</source>
        <translation>Reconnecting… This line was not sent; it is still in &quot;My Message&quot;.</translation>
    </message>
    <message>
        <source>没有主机的密钥, 会议不加密: %1</source>
        <translation>The host has no key; the meeting is not encrypted: %1</translation>
    </message>
    <message>
        <source>主机不提供加密: 会议以明文进行.</source>
        <translation>The host offers no encryption: the meeting goes on in plain text.</translation>
    </message>
    <message>
        <source>主机 %1 端口 %2 的身份没有得到确认, 没有连接.</source>
        <translation>The identity of the host %1 on port %2 was not confirmed; not connected.</translation>
    </message>
    <message>
        <source>Meeting code changed.</source>
        <translation>Meeting code changed.</translation>
    </message>
    <message>
        <source>Meeting code set: new members must give it.</source>
        <translation>Meeting code set: new members must give it.</translation>
    </message>
    <message>
        <source>Meeting code removed: members join without one.</source>
        <translation>Meeting code removed: members join without one.</translation>
    </message>
    <message>
        <source>本次会议需要会议码, 您使用的程序无法提供, 无法加入.</source>
        <translation>This meeting needs a code, which the program you use cannot give: you cannot join.</translation>
    </message>
    <message>
        <source>Refused %1: this meeting needs a code; this copy cannot give one.</source>
        <translation>Refused %1: this meeting needs a code; this copy cannot give one.</translation>
    </message>
    <message>
        <source>A wrong meeting code from %1; it is answered in %2 s.</source>
        <translation>A wrong meeting code from %1; it is answered in %2 s.</translation>
    </message>
    <message>
        <source>%1 的连接没有加密: 给 %1 的密谈在网络上可能被人看到.</source>
        <translation>%1&apos;s connection is not encrypted: private lines to %1 can be read on the network.</translation>
    </message>
    <message>
        <source>%1 的连接没有加密: 您给 %1 的密谈在网络上可能被人看到.</source>
        <translation>%1&apos;s connection is not encrypted: your private lines to %1 can be read on the network.</translation>
    </message>
    <message>
        <source>The host asks for a meeting code over an unencrypted connection; it is not sent.</source>
        <translation>The host asks for a meeting code over an unencrypted connection; it is not sent.</translation>
    </message>
    <message>
        <source>The meeting code was wrong.</source>
        <translation>The meeting code was wrong.</translation>
    </message>
    <message>
        <source>This meeting needs a code.</source>
        <translation>This meeting needs a code.</translation>
    </message>
    <message>
        <source>Meeting code sent; the host checks it.</source>
        <translation>Meeting code sent; the host checks it.</translation>
    </message>
    <message>
        <source>您与主机的连接没有加密: 密谈在网络上可能被人看到.</source>
        <translation>Your connection to the host is not encrypted: private lines can be read on the network.</translation>
    </message>
</context>
<context>
    <name>MeetingArea</name>
    <message>
        <source>我的发言</source>
        <translation>My Message</translation>
    </message>
    <message>
        <source>发送</source>
        <translation>Send</translation>
    </message>
    <message>
        <source>留言板</source>
        <translation>Message Board</translation>
    </message>
    <message>
        <source>绘图板</source>
        <translation>Drawing Board</translation>
    </message>
</context>
<context>
    <name>MeetingCompleter</name>
    <message>
        <source>%1  %2  %3 人</source>
        <translation>%1  %2  %3 members</translation>
    </message>
</context>
<context>
    <name>MeetingListener</name>
    <message>
        <source>The port %1 is not a TCP port.</source>
        <translation>The port %1 is not a TCP port.</translation>
    </message>
</context>
<context>
    <name>MeetingLog</name>
    <message>
        <source>txt 文件 (*.txt)|*.txt|Text files (*.txt)|*.txt|Ini Files (*.ini)|*.ini|Registry Files (*.log)|*.log|Depuration Files (*.dpr)|*.dpr|All files (*.*)|*.*</source>
        <translation>txt files (*.txt)|*.txt|Text files (*.txt)|*.txt|Ini Files (*.ini)|*.ini|Registry Files (*.log)|*.log|Depuration Files (*.dpr)|*.dpr|All files (*.*)|*.*</translation>
    </message>
    <message>
        <source>留言板的全文未能完整保存在临时文件中</source>
        <translation>The full text of the message board could not be kept in its temporary file</translation>
    </message>
    <message>
        <source>要保存会议记录吗?</source>
        <translation>Save the meeting log?</translation>
    </message>
    <message>
        <source>会议记录</source>
        <translation>Meeting log</translation>
    </message>
    <message>
        <source>无法保存会议记录到 %1:
%2
请另选一个文件名, 或取消而不保存。</source>
        <translation>Cannot save the meeting log to %1:
%2
Choose another file name, or cancel to close without saving.</translation>
    </message>
</context>
<context>
    <name>MeetingSocket</name>
    <message>
        <source>Cannot connect to &quot;%1&quot; on port %2.</source>
        <translation>Cannot connect to &quot;%1&quot; on port %2.</translation>
    </message>
    <message>
        <source>Connection timed out</source>
        <translation>Connection timed out</translation>
    </message>
</context>
<context>
    <name>MessageBox</name>
    <message>
        <source>标题</source>
        <translation>Title</translation>
    </message>
    <message>
        <source>确定(&amp;0)</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>取消(&amp;C)</source>
        <translation>&amp;Cancel</translation>
    </message>
    <message>
        <source>终止(&amp;A)</source>
        <translation>&amp;Abort</translation>
    </message>
    <message>
        <source>重试(&amp;R)</source>
        <translation>&amp;Retry</translation>
    </message>
    <message>
        <source>忽略(&amp;I)</source>
        <translation>&amp;Ignore</translation>
    </message>
    <message>
        <source>否(&amp;N)</source>
        <translation>&amp;No</translation>
    </message>
    <message>
        <source>是(&amp;Y)</source>
        <translation>&amp;Yes</translation>
    </message>
    <message>
        <source>帮助(&amp;H)</source>
        <translation>&amp;Help</translation>
    </message>
    <message>
        <source>揭示文本</source>
        <translation>Prompt</translation>
    </message>
</context>
<context>
    <name>NoticeBoxes</name>
    <message>
        <source>对不起,不能发送空消息</source>
        <translation>Sorry, an empty message cannot be sent</translation>
    </message>
    <message>
        <source>密谈前请先在&quot;与会成员列表&quot;中选择对象.</source>
        <translation>Before a private line, choose whom it is for in &quot;Members&quot;.</translation>
    </message>
    <message>
        <source>请先设置主机IP地址</source>
        <translation>Please enter the host&apos;s IP address first</translation>
    </message>
    <message>
        <source>无法在端口 %1 上主持会议: 该端口已被占用, 或低于 1024 而需要管理员权限 (%2)。请用&quot;设置端口&quot;换一个端口后再试。</source>
        <translation>Cannot host a meeting on port %1: the port is in use, or it is below 1024 and needs administrator rights (%2). Choose another port with &quot;Set Port&quot; and try again.</translation>
    </message>
    <message>
        <source>连接服务器不成功.</source>
        <translation>Could not connect to the server.</translation>
    </message>
    <message>
        <source>%1: %2.</source>
        <translation>%1: %2.</translation>
    </message>
    <message>
        <source>这台主机在端口 %1 上主持会议: 请在&quot;服务器IP&quot;的列表中选它, 或用&quot;设置端口&quot;改为 %1 后再连接.</source>
        <translation>This host holds its meeting on port %1: choose it in the list of &quot;Server IP&quot;, or change to %1 with &quot;Set Port&quot; and connect again.</translation>
    </message>
    <message>
        <source>该地址上没有在这个端口主持的会议. 请向主持人问清主机的端口, 用&quot;设置端口&quot;改好后再连接.</source>
        <translation>No meeting is hosted on this port at that address. Ask the host which port it uses, set it with &quot;Set Port&quot; and connect again.</translation>
    </message>
    <message>
        <source>请检查&quot;服务器IP&quot;中的地址或名字.</source>
        <translation>Check the address or name in &quot;Server IP&quot;.</translation>
    </message>
    <message>
        <source>主机没有应答: 请确认它已开机并在同一网络中, 防火墙没有挡住这个端口.</source>
        <translation>The host did not answer: make sure it is switched on and on the same network, and that no firewall blocks the port.</translation>
    </message>
    <message>
        <source>请检查本机的网络连接和&quot;服务器IP&quot;中的地址.</source>
        <translation>Check this computer&apos;s network connection and the address in &quot;Server IP&quot;.</translation>
    </message>
</context>
<context>
    <name>OperatorConsole</name>
    <message>
        <source>unknown command &quot;%1&quot;; the commands are %2</source>
        <translation>unknown command &quot;%1&quot;; the commands are %2</translation>
    </message>
    <message>
        <source>no members</source>
        <translation>no members</translation>
    </message>
    <message>
        <source>banned: %1</source>
        <translation>banned: %1</translation>
    </message>
    <message>
        <source>locked: new connections are refused</source>
        <translation>locked: new connections are refused</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is the host itself</source>
        <translation>&quot;%1&quot; is the host itself</translation>
    </message>
    <message>
        <source>nobody in the meeting is called &quot;%1&quot;; &quot;who&quot; lists the members</source>
        <translation>nobody in the meeting is called &quot;%1&quot;; &quot;who&quot; lists the members</translation>
    </message>
    <message>
        <source>%1 is not banned</source>
        <translation>%1 is not banned</translation>
    </message>
    <message>
        <source>TLS</source>
        <translation>TLS</translation>
    </message>
    <message>
        <source>plain</source>
        <translation>plain</translation>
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
        <translation>Operator commands, one a line on standard input:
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
ends. The end of standard input ends the commands, not the meeting.</translation>
    </message>
    <message>
        <source>who, kick NAME, ban NAME, unban ADDRESS, lock, unlock, code [TEXT|off], say TEXT, help</source>
        <translation>who, kick NAME, ban NAME, unban ADDRESS, lock, unlock, code [TEXT|off], say TEXT, help</translation>
    </message>
    <message>
        <source>a meeting code is set</source>
        <translation>a meeting code is set</translation>
    </message>
    <message>
        <source>no meeting code is set</source>
        <translation>no meeting code is set</translation>
    </message>
    <message>
        <source>the meeting code must be one line of at most 255 characters that GBK can carry; it is unchanged</source>
        <translation>the meeting code must be one line of at most 255 characters that GBK can carry; it is unchanged</translation>
    </message>
</context>
<context>
    <name>OwnName</name>
    <message>
        <source>请先在&quot;您的大名&quot;中填写您的名字</source>
        <translation>Please write your name in &quot;Your Name&quot; first</translation>
    </message>
</context>
<context>
    <name>PinnedHostsDialog</name>
    <message>
        <source>忘记(&amp;F)</source>
        <translation>&amp;Forget</translation>
    </message>
    <message>
        <source>已记住的主机</source>
        <translation>Remembered hosts</translation>
    </message>
    <message>
        <source>第一次加入一台主机时, 本程序记住它的指纹; 以后它出示别的指纹就不连接. 只有主持人确认主机确实换了, 才忘记它.</source>
        <translation>The first time it joins a host, this program remembers the host&apos;s fingerprint; it does not connect when the host later presents another one. Forget a host only when its person confirms that the host really changed.</translation>
    </message>
    <message>
        <source>关闭</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>%1 端口 %2
%3</source>
        <translation>%1 port %2
%3</translation>
    </message>
    <message>
        <source>(还没有记住任何主机)</source>
        <translation>(no host remembered yet)</translation>
    </message>
</context>
<context>
    <name>RosterMenu</name>
    <message>
        <source>锁定会议 (拒绝新的连接)</source>
        <translation>Lock the meeting (refuse new connections)</translation>
    </message>
    <message>
        <source>解除禁止 %1</source>
        <translation>Unban %1</translation>
    </message>
    <message>
        <source>更改会议码…</source>
        <translation>Change the meeting code…</translation>
    </message>
    <message>
        <source>设置会议码…</source>
        <translation>Set a meeting code…</translation>
    </message>
    <message>
        <source>取消会议码</source>
        <translation>Remove the meeting code</translation>
    </message>
</context>
<context>
    <name>RosterModel</name>
    <message>
        <source>%1, 加密连接</source>
        <translation>%1, encrypted connection</translation>
    </message>
</context>
<context>
    <name>RosterPanel</name>
    <message>
        <source>您的大名</source>
        <translation>Your Name</translation>
    </message>
    <message>
        <source>与会成员列表</source>
        <translation>Members</translation>
    </message>
    <message>
        <source>密谈</source>
        <translation>Private</translation>
    </message>
    <message>
        <source>反向选择</source>
        <translation>Invert</translation>
    </message>
    <message>
        <source>出局</source>
        <translation>Remove</translation>
    </message>
</context>
<context>
    <name>SaveNames</name>
    <message>
        <source>[%1时%2分]</source>
        <translation>[%1h%2] </translation>
    </message>
</context>
<context>
    <name>SecurityStatus</name>
    <message>
        <source>会议已加密. 本机的指纹: %1 (成员可以向您核对)</source>
        <translation>The meeting is encrypted. This computer&apos;s fingerprint: %1 (members can check it with you)</translation>
    </message>
    <message>
        <source>已加密连接. 主机的指纹: %1</source>
        <translation>Encrypted connection. The host&apos;s fingerprint: %1</translation>
    </message>
</context>
<context>
    <name>ShownLine</name>
    <message>
        <source> …[此行共 %1 字, 只显示前 %2 字; 会议记录保存全文]</source>
        <translation> …[this line has %1 characters; only the first %2 are shown; the meeting log keeps it whole]</translation>
    </message>
</context>
<context>
    <name>StartUp</name>
    <message>
        <source>Orbisk cannot start: %1.</source>
        <translation>Orbisk cannot start: %1.</translation>
    </message>
</context>
<context>
    <name>frmAbout</name>
    <message>
        <source>关于 %1</source>
        <translation>About %1</translation>
    </message>
    <message>
        <source>版本 %1</source>
        <translation>Version %1</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>系统信息(&amp;S)...</source>
        <translation>&amp;System Info...</translation>
    </message>
    <message>
        <source>此时系统信息不可用</source>
        <translation>System information is not available at this time</translation>
    </message>
</context>
<context>
    <name>frmMEET</name>
    <message>
        <source>[本机IP:%1]</source>
        <translation>[This computer&apos;s IP: %1]</translation>
    </message>
    <message>
        <source>端口设置未能保存到 %1: %2</source>
        <translation>The port setting could not be saved to %1: %2</translation>
    </message>
</context>
<context>
    <name>frmPorts</name>
    <message>
        <source>端口设置</source>
        <translation>Port Settings</translation>
    </message>
    <message>
        <source>服务器端口设置</source>
        <translation>Server port</translation>
    </message>
    <message>
        <source>确认</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>端口必须是 1 到 65535 之间的整数。</source>
        <translation>The port must be a whole number from 1 to 65535.</translation>
    </message>
</context>
<context>
    <name>frmhelp</name>
    <message>
        <source>系统帮助</source>
        <translation>Help</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
</context>
</TS>
