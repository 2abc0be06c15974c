/*
 * Tests the name with NamePolicy and shows the box before returning true, so a caller has only to
 * stop.
 */
#include "meeting_window/ownname.h"

#include "meeting/messageprompter.h"
#include "meeting/namepolicy.h"

#include <QCoreApplication>

bool refuseBlankName(MessagePrompter &prompter, const QString &name)
{
    if (!NamePolicy::isBlank(name))
        return false;
    prompter.showMessageBox(QCoreApplication::translate("OwnName", "请先在\"您的大名\"中填写您的名字"), messagebox::FlagOkOnly,
                            QString(), QString(), 0);
    return true;
}
