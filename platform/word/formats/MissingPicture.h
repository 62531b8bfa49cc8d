#pragma once
// What stands in for a picture whose bytes a file lacks: a grey frame crossed through, so the
// writer sees where the picture was, and a save keeps its place and size.
#include <QByteArray>

namespace word::formats {

// PNG bytes of the placeholder.
QByteArray MissingPicturePlaceholder();

}  // namespace word::formats
