/*
 * Both openers go through OpenImageDescriptor. The stream variant closes the descriptor itself
 * when fdopen fails, so a null result leaves nothing open.
 */
#include "pdf/image/ImageFile.h"

#include <unistd.h>

#include "pdf/pdf.h"

namespace velmora::pdf {

FILE* OpenImageStream(const std::string& path)
{
    const int fd = OpenImageDescriptor(path);
    if (fd < 0)
        return nullptr;
    FILE* stream = ::fdopen(fd, "rb");
    if (!stream)
        ::close(fd);
    return stream;
}

int OpenImageDescriptor(const std::string& path)
{
    RegularFile file(path);
    return file.release();
}

}  // namespace velmora::pdf
