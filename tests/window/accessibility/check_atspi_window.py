#!/usr/bin/python3
"""Reads orbisk-atspi-window through AT-SPI, as a screen reader does, and checks that every box
and the member list is named by its label, tied to a label where one stands beside it, and that
the buttons keep their names.

    check_atspi_window.py <orbisk-atspi-window>

Runs inside a private session bus and an X server of its own (CTest starts it with
dbus-run-session and xvfb-run), with the helpers of Lustrin's AT-SPI test."""

import os
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "controls", "accessibility"))

import pyatspi  # noqa: E402

import check_atspi  # noqa: E402
from check_atspi import check, wait_for  # noqa: E402


def find(form, name, role):
    return wait_for(lambda: pyatspi.findDescendant(
        form.app, lambda a: a is not None and a.name == name and a.getRole() == role),
        "a %s named %r" % (role, name))


def related(accessible, kind):
    targets = []
    for relation in accessible.getRelationSet():
        if relation.getRelationType() == kind:
            targets += [relation.getTarget(i) for i in range(relation.getNTargets())]
    return targets


def main(program):
    # A configuration folder of its own: the window reads and writes its preferences there.
    os.environ["XDG_CONFIG_HOME"] = tempfile.mkdtemp()
    form = check_atspi.Form(program)
    try:
        # (name, role, whether a label stands beside it): the boxes and the member list.
        for name, role, labelled in [("您的大名", pyatspi.ROLE_TEXT, True), ("服务器IP", pyatspi.ROLE_TEXT, True),
                                     ("运行状态", pyatspi.ROLE_TEXT, True), ("我的发言", pyatspi.ROLE_TEXT, True),
                                     ("留言板", pyatspi.ROLE_TEXT, False), ("与会成员列表", pyatspi.ROLE_LIST, True),
                                     ("绘图板", pyatspi.ROLE_FILLER, False)]:
            accessible = find(form, name, role)
            if labelled:
                # The label says whom it labels (an item view names no label back).
                targets = related(find(form, name, pyatspi.ROLE_LABEL), pyatspi.RELATION_LABEL_FOR)
                check([(t.name, t.getRole()) for t in targets] == [(name, role)],
                      "the label %s labels its box (it labels %s)" % (name, [t.name for t in targets]))
                if role != pyatspi.ROLE_LIST:
                    check([t.name for t in related(accessible, pyatspi.RELATION_LABELLED_BY)] == [name],
                          "%s is labelled by its label" % name)
        for name in ["设为主机", "连接主机", "断开连接", "设置端口", "发送", "反向选择", "清除", "保存"]:
            find(form, name, pyatspi.ROLE_PUSH_BUTTON)
        find(form, "密谈", pyatspi.ROLE_CHECK_BOX)
        find(form, "留言板", pyatspi.ROLE_PAGE_TAB)
        find(form, "绘图板", pyatspi.ROLE_PAGE_TAB)
        # The palette: every swatch a radio button named by its colour, black pressed at start.
        for name in ["白色", "银灰色", "红色", "橙色", "黄色", "绿色", "蓝色", "洋红色",
                     "黑色", "灰色", "深红色", "棕色", "橄榄色", "深绿色", "深蓝色", "紫色"]:
            swatch = find(form, name, pyatspi.ROLE_RADIO_BUTTON)
            check(swatch.getState().contains(pyatspi.STATE_CHECKED) == (name == "黑色"),
                  "the swatch %s is pressed only if it is black" % name)
    finally:
        form.close()
    if check_atspi.failures:
        sys.exit("%d check(s) failed" % len(check_atspi.failures))
    print("all AT-SPI checks of the window passed")


if __name__ == "__main__":
    if len(sys.argv) != 2:
        sys.exit("usage: check_atspi_window.py <orbisk-atspi-window>")
    main(sys.argv[1])
