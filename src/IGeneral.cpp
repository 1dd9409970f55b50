/*
 * Turns a packaged content file into XML bytes in a fixed order: decipher to a zip, unpack, read,
 * then delete both scratch files.
 */
#include "IGeneral.h"

#include "platform/AppFiles.h"

QByteArray IGeneral::readContentXml(const QString& fileInput, const QString& baseName)
{
    const QString zipName = baseName + QLatin1String(".zip");
    const QString xmlName = baseName + QLatin1String(".xml");
    decFile(fileInput, zipName);
    unzip_file(baseName);
    QByteArray xml = AppFiles::readStorageFile(xmlName);
    AppFiles::removeStorageFile(xmlName);
    AppFiles::removeStorageFile(zipName);
    return xml;
}
