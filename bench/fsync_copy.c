// The reference for a save: the bytes of a file written to a temporary file beside the
// target, fsynced, renamed over the target, and the directory fsynced.
#include <fcntl.h>
#include <libgen.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

int main(int argc, char** argv)
{
    if (argc != 3)
        return 2;
    FILE* in = fopen(argv[1], "rb");
    if (in == NULL)
        return 1;
    fseek(in, 0, SEEK_END);
    const long size = ftell(in);
    fseek(in, 0, SEEK_SET);
    char* bytes = malloc((size_t)size);
    if (bytes == NULL || fread(bytes, 1, (size_t)size, in) != (size_t)size)
        return 1;
    fclose(in);
    char temporary[4096];
    snprintf(temporary, sizeof temporary, "%s.XXXXXX", argv[2]);
    const int fd = mkstemp(temporary);
    if (fd < 0 || write(fd, bytes, (size_t)size) != size || fsync(fd) != 0 || close(fd) != 0
        || rename(temporary, argv[2]) != 0)
        return 1;
    char directory[4096];
    snprintf(directory, sizeof directory, "%s", argv[2]);
    const int dir = open(dirname(directory), O_RDONLY | O_DIRECTORY);
    if (dir < 0 || fsync(dir) != 0)
        return 1;
    close(dir);
    free(bytes);
    return 0;
}
