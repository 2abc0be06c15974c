#pragma once
// The host's meeting code: the text a member of this program gives, over an encrypted link
// only, before its join goes on. The code is compared in constant time and never shown. Wrong
// codes from one address are answered ever later, as a login slows down guessing: the first
// after firstDelayMs, each further one twice as late up to maxDelayMs; the count is forgotten
// at a right code from that address, or forgetAfterMs after its last wrong one.

#include <QElapsedTimer>
#include <QHash>
#include <QString>
#include <QStringView>

class MeetingCode final
{
public:
    struct Limits
    {
        int firstDelayMs = 1000;
        int maxDelayMs = 32000;
        int forgetAfterMs = 15 * 60 * 1000;
    };
    // The longest code; a code is one line of text the wire's GBK can carry.
    static constexpr int MaxLength = 255;

    // Whether text may be a code: not blank, at most MaxLength, no line break, all of it in GBK.
    static bool isValid(const QString &text);

    void setLimits(const Limits &limits) { m_limits = limits; }
    const Limits &limits() const { return m_limits; }

    // Empty: none.
    void set(const QString &code) { m_code = code; }
    bool isSet() const { return !m_code.isEmpty(); }
    // Whether given is the code, in a time that does not depend on where they differ.
    bool matches(QStringView given) const;

    // A wrong code came from address: how long to wait before saying so, in milliseconds.
    int wrongFrom(const QString &address);
    // A right one: the address's wrong codes are forgotten.
    void rightFrom(const QString &address) { m_wrong.remove(address); }
    void clear();

private:
    struct Wrong
    {
        int count = 0;
        QElapsedTimer last;
    };
    Limits m_limits;
    QString m_code;
    QHash<QString, Wrong> m_wrong; // by canonical address
};
