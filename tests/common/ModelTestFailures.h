#pragma once
// While one of these lives, a complaint of Qt's model tester (QAbstractItemModelTester in its
// Warning mode) fails the running test; every other message goes where it went before.
#include <QByteArray>
#include <QString>
#include <QtGlobal>

#include <gtest/gtest.h>

namespace testutil {

class ModelTestFailures {
public:
    ModelTestFailures() { previous_ = qInstallMessageHandler(&Report); }
    ~ModelTestFailures() { qInstallMessageHandler(previous_); }
    ModelTestFailures(const ModelTestFailures&) = delete;
    ModelTestFailures& operator=(const ModelTestFailures&) = delete;

private:
    static void Report(QtMsgType Type, const QMessageLogContext& Context, const QString& Message)
    {
        if (Context.category && QByteArray(Context.category) == "qt.modeltest") {
            if (Type >= QtWarningMsg)
                ADD_FAILURE() << Message.toStdString();
        } else if (previous_) {
            previous_(Type, Context, Message);
        }
    }
    static inline QtMessageHandler previous_ = nullptr;
};

}  // namespace testutil
