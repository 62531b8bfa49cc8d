/*
 * Provides the model's services for tests that run without the application controller.
 * Constructing it creates the user data from the given file and installs the object with
 * SetZuModelServices. Destroying it reinstalls whatever was installed before, so nested doubles
 * must be destroyed in the reverse order of their creation. Queries get fixed docx answers or
 * empty ones, and only alerts and BeginBusy calls leave a trace a test can read.
 */
#pragma once
// Services for the model without the application controller: .docx documents, user data in a file of
// the test's folder, no open projects, and alerts and busy cursors recorded. Installed for its life.
#include "model/ZuDocLabelU.h"
#include "model/ZuDocStatusU.h"
#include "model/ZuModelServicesIntf.h"
#include "model/ZuProjectU.h"
#include "model/ZuUserDataU.h"

#include <QStringList>

#include <memory>

namespace testutil {

class ModelServicesDouble : public IZuModelServices {
public:
    // userData_ is declared before previous_, so the user data exists before this object becomes
    // the installed services.
    explicit ModelServicesDouble(const QString& UserDataFile)
        : userData_(std::make_unique<TZuUserData>(UserDataFile)),
          previous_(SetZuModelServices(this))
    {}
    ~ModelServicesDouble() override { SetZuModelServices(previous_); }
    ModelServicesDouble(const ModelServicesDouble&) = delete;
    ModelServicesDouble& operator=(const ModelServicesDouble&) = delete;

    // Messages in the order they were shown, for tests to compare.
    QStringList alerts;
    QStringList lastingAlerts;  // those that stay until closed
    // Counts BeginBusy only. EndBusy leaves no trace, so this tells how often busy began, not
    // whether it ended.
    int busyCalls = 0;

    QString DefaultDocExt(bool WithDot) const override { return WithDot ? ".docx" : "docx"; }
    QString DefaultTemplateExt(bool WithDot) const override { return WithDot ? ".dotx" : "dotx"; }
    // The extension is compared in lower case with its dot, so ".DOCX" matches but "docx" without
    // a dot does not.
    bool IsDefaultDocExt(const QString& Ext) const override { return Ext.toLower() == ".docx"; }
    TZuUserData& UserData() override { return *userData_; }
    bool GetOpenProjects(TZuProjectList&) override { return false; }
    void ShowInfoAlert(const QString& Message) override { alerts << Message; }
    void ShowLastingInfoAlert(const QString& Message) override { lastingAlerts << Message; }
    void AfterProjectFileMoved(TZuProject* /*Project*/) override {}
    void BeginBusy() override { ++busyCalls; }
    void EndBusy() override {}
    // Writes the number with six decimals, and ParseDateTime reads it back: 45000.5 gives
    // "45000.500000", which parses to 45000.5.
    QString FormatDateTime(TDateTime DateTime) const override { return QString::number(DateTime, 'f', 6); }
    TDateTime ParseDateTime(const QString& Text) const override { return Text.toDouble(); }
    QString GetWebsiteUrl() const override { return QStringLiteral("https://example.invalid"); }
    void ShowCompileTarget(TZuDoc*, TZuDoc*) override {}
    bool CompileDocs(TZuDoc*, TZuProject*, const TZuDocList&, TZuDoc*, const TZuCompileOptions&, bool) override
    {
        return false;
    }
    TPngImageList* StatusImages() override { return nullptr; }
    TPngImageList* LabelImages() override { return nullptr; }
    void BuildDefaultStatusList(TZuDocStatusList& List) const override { List.Clear(); }
    void BuildDefaultLabelList(TZuDocLabelList& List) const override { List.Clear(); }

private:
    std::unique_ptr<TZuUserData> userData_;
    IZuModelServices* previous_;
};

}  // namespace testutil
