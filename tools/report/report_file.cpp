#include "report_file.h"

#include "common/data_error.h"

#include <QSaveFile>
#include <QString>

namespace report {

void writeReportFile(const std::filesystem::path& file, std::string_view text) {
    QSaveFile out(QString::fromStdString(file.string()));
    const auto size = static_cast<qint64>(text.size());
    if (!out.open(QIODevice::WriteOnly) || out.write(text.data(), size) != size || !out.commit()) {
        throw DataError(file.string() + ": cannot be written: " + out.errorString().toStdString());
    }
}

} // namespace report
