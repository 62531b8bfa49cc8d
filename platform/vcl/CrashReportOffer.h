#pragma once
// At the start after a crash: each report an earlier run left is symbolised, composed by the
// notification routine and offered to the user, who may mail it. An offered report is removed, so it
// is offered once.
#include <QString>
#include <QStringList>

namespace vcl::CrashReportOffer {

// The report files in folder, oldest first: regular files only, never a link, a pipe or a device.
QStringList PendingReports(const QString& folder);

// The mailto link of a composed report, its fields percent-encoded.
QString MailLink(const QString& address, const QString& subject, const QString& body);

// Offers every pending report of the reporter's folder; returns how many were offered.
int OfferPendingReports();

}  // namespace vcl::CrashReportOffer
