#pragma once
// Makes operations of the object model fail on demand, so that every error path of a caller can be
// tested. Each member of the object model reports itself as "Class.member" (the C++ names:
// "Document.saveAs", "Range.setText", "Documents.open") before it does anything; a rule that matches
// makes it throw OleError(CommandFailed) instead.
#include <QHash>
#include <QList>
#include <QString>

namespace word {

class FaultInjector {
public:
    // The next `times` calls of the operation fail, after `skip` calls that pass. "*" matches every
    // operation.
    void failNext(const QString& operation, int times = 1, int skip = 0);
    // Every call of the operation fails until clear().
    void failAlways(const QString& operation);
    void clear();

    // How often the operation was called since the application started (or since clear()).
    int callCount(const QString& operation) const;

    // Called by the object model: counts the call and throws when a rule says so.
    void check(const QString& operation);

private:
    struct Rule {
        QString operation;
        int skip = 0;
        int times = 0;  // -1: always
    };
    QList<Rule> rules_;
    QHash<QString, int> calls_;
};

}  // namespace word
