#include "models/ContentLoader.h"

// Placeholder pipeline until the content layer lands.
ContentLoader::ContentLoader(QObject* parent) : EventDispatcher(parent) {}
ContentLoader::~ContentLoader() = default;
void ContentLoader::loadAll() {}
void ContentLoader::lessonContentLoader() {}
void ContentLoader::setGrammarAvailable() {}
void ContentLoader::languagesHttpService() {}
void ContentLoader::lessonHttpService() {}
void ContentLoader::grammarHttpService() {}
void ContentLoader::deleteFile(const QString&) {}
