#pragma once
// SIGTERM and SIGINT become a Qt signal on the event loop: the handler only writes the signal's
// number into one end of a socket pair, and a QSocketNotifier on the other end reads it, so the
// meeting can be left with ordinary code rather than from inside the handler.

#include <QObject>

class QSocketNotifier;

class StopSignals final : public QObject
{
    Q_OBJECT
public:
    explicit StopSignals(QObject *parent = nullptr);
    ~StopSignals() override;

signals:
    void stopRequested(int signalNumber);

private:
    void readSignal();

    QSocketNotifier *m_notifier = nullptr;
};
