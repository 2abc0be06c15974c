#include "meeting_window/ownname.h"

#include "meeting/namepolicy.h"
#include "dialogs/messagebox.h"

bool refuseBlankName(const QString &name)
{
    if (!NamePolicy::isBlank(name))
        return false;
    ShowMessageBox(QStringLiteral("请先在\"您的大名\"中填写您的名字"), 4);
    return true;
}
