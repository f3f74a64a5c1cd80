#include "core/records_choice.h"

#include <QSettings>
#include <QString>

bool isServerUri(std::string_view text) {
    return text.starts_with("postgresql://") || text.starts_with("postgres://");
}

RecordsChoice recordsChoiceOf(const std::string& text) {
    if (isServerUri(text))
        return {std::nullopt, text};
    return {std::filesystem::path(text), std::nullopt};
}

std::optional<std::string> configuredRecords() {
    // The user scope falls back to the system scope for a key the user's file does not set. The
    // native format on Linux is an INI file named .conf.
    const QSettings settings(QSettings::NativeFormat, QSettings::UserScope,
                             QStringLiteral("coursebook"), QStringLiteral("coursebook"));
    // An unquoted value with commas reads as a list: a URI's commas (several hosts) are kept.
    const QString value =
        settings.value(QStringLiteral("records")).toStringList().join(QLatin1Char(',')).trimmed();
    if (value.isEmpty())
        return std::nullopt;
    return value.toStdString();
}

RecordsChoice chooseRecords(const std::optional<std::filesystem::path>& commandLine,
                            const std::optional<std::string>& configured) {
    if (commandLine)
        return recordsChoiceOf(commandLine->string());
    if (configured)
        return recordsChoiceOf(*configured);
    return {};
}
