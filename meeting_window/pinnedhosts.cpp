/*
 * Lists the pinned hosts from the PinStore and forgets the selected one. Each row carries its
 * address and port as item data, which is the key handed back to the store. After a forget the
 * list is read again, so it shows what the store then holds.
 */
#include "meeting_window/pinnedhosts.h"

#include "meeting/pinstore.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

constexpr int AddressRole = Qt::UserRole;
constexpr int PortRole = Qt::UserRole + 1;

} // namespace

PinnedHostsDialog::PinnedHostsDialog(QWidget *parent)
    : QDialog(parent), m_hosts(new QListWidget(this)), m_forget(new QPushButton(tr("忘记(&F)"), this))
{
    setObjectName(QStringLiteral("dlgPinnedHosts"));
    setWindowTitle(tr("已记住的主机"));
    auto *label = new QLabel(tr("第一次加入一台主机时, 本程序记住它的指纹; 以后它出示别的指纹就不连接. "
                                "只有主持人确认主机确实换了, 才忘记它."),
                             this);
    label->setWordWrap(true);
    label->setMinimumWidth(420);
    label->setBuddy(m_hosts);
    m_hosts->setAccessibleName(tr("已记住的主机"));
    m_forget->setEnabled(false);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    buttons->button(QDialogButtonBox::Close)->setText(tr("关闭"));
    buttons->addButton(m_forget, QDialogButtonBox::ActionRole);
    // Close has the reject role and so ends the dialog; the action button does not, and several
    // hosts can be forgotten in turn.
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(m_forget, &QPushButton::clicked, this, &PinnedHostsDialog::forgetSelected);
    connect(m_hosts, &QListWidget::currentRowChanged, this, [this](int row) { m_forget->setEnabled(row >= 0); });
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(label);
    layout->addWidget(m_hosts);
    layout->addWidget(buttons);
    showPins();
}

void PinnedHostsDialog::showPins()
{
    m_hosts->clear();
    const QList<PinStore::Pin> pins = PinStore().pins();
    for (const PinStore::Pin &pin : pins) {
        // Given m_hosts as parent, the item is appended to the list and owned by it.
        auto *item = new QListWidgetItem(tr("%1 端口 %2\n%3").arg(pin.address).arg(pin.port).arg(pin.fingerprint), m_hosts);
        item->setData(AddressRole, pin.address);
        item->setData(PortRole, pin.port);
    }
    if (pins.isEmpty()) {
        auto *none = new QListWidgetItem(tr("(还没有记住任何主机)"), m_hosts);
        // Without flags the placeholder can be neither selected nor taken for a host;
        // forgetSelected() tests the enabled flag for this.
        none->setFlags(Qt::NoItemFlags);
    }
    m_forget->setEnabled(false);
}

void PinnedHostsDialog::forgetSelected()
{
    const QListWidgetItem *item = m_hosts->currentItem();
    if (!item || !(item->flags() & Qt::ItemIsEnabled))
        return;
    // Address and port are read before showPins(), which deletes the item.
    PinStore().forget(item->data(AddressRole).toString(), item->data(PortRole).toInt());
    showPins();
}
