#pragma once
// The one failure of the word processor's object model, as an automation error: every member that
// cannot do what it is asked throws it, a closed document's members included.
#include <QString>

#include <stdexcept>

namespace word {

class OleError : public std::runtime_error {
public:
    // Automation error codes used here (HRESULTs as Word reports them).
    enum Code : unsigned {
        Failed = 0x80004005u,         // unspecified failure
        CommandFailed = 0x800A1066u,  // the command failed (also what an injected fault reports)
        NoDocument = 0x800A1098u,     // no document is open
        BadIndex = 0x800A16DEu,       // the requested member of the collection does not exist
        ObjectDeleted = 0x800A13E9u,  // the object has been deleted (a closed document)
        CannotOpen = 0x800A1436u,     // the file could not be opened
        CannotSave = 0x800A1420u,     // the file could not be saved
        BadParameter = 0x800A16DFu,   // a value is out of range
        NotAvailable = 0x800A11FDu,   // the command is not available here
    };

    OleError(Code code, const QString& message);
    Code code() const { return code_; }
    QString message() const { return message_; }

private:
    Code code_;
    QString message_;
};

// OleError(BadIndex): a collection's item that does not exist.
[[noreturn]] void ThrowNoSuchItem();
// ThrowNoSuchItem unless 1 <= index <= count.
void CheckIndex(int index, qsizetype count);

}  // namespace word
