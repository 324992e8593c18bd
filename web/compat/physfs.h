/* The browser build's stand-in for the PhysFS calls the engine makes: folders mounted at mount
   points, read-only files, symbolic links refused. Archives (zip packs) are not read here: in a
   browser the only content is the shipped folder preloaded with the page. */
#pragma once
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

typedef int64_t PHYSFS_sint64;
typedef uint64_t PHYSFS_uint64;
typedef struct PHYSFS_File PHYSFS_File;

typedef enum { PHYSFS_FILETYPE_REGULAR, PHYSFS_FILETYPE_DIRECTORY, PHYSFS_FILETYPE_SYMLINK, PHYSFS_FILETYPE_OTHER } PHYSFS_FileType;
typedef struct {
  PHYSFS_sint64 filesize, modtime, createtime, accesstime;
  PHYSFS_FileType filetype;
  int readonly;
} PHYSFS_Stat;

typedef enum {
  PHYSFS_ERR_OK, PHYSFS_ERR_OTHER_ERROR, PHYSFS_ERR_NOT_INITIALIZED, PHYSFS_ERR_UNSUPPORTED,
  PHYSFS_ERR_NOT_FOUND, PHYSFS_ERR_SYMLINK_FORBIDDEN, PHYSFS_ERR_BAD_FILENAME, PHYSFS_ERR_IO
} PHYSFS_ErrorCode;

int PHYSFS_init(const char* argv0);
int PHYSFS_isInit(void);
int PHYSFS_deinit(void);
void PHYSFS_permitSymbolicLinks(int allow);
int PHYSFS_mount(const char* newDir, const char* mountPoint, int appendToPath);
int PHYSFS_unmount(const char* oldDir);
int PHYSFS_stat(const char* fname, PHYSFS_Stat* stat);
char** PHYSFS_enumerateFiles(const char* dir);
void PHYSFS_freeList(void* listVar);
PHYSFS_File* PHYSFS_openRead(const char* filename);
PHYSFS_sint64 PHYSFS_fileLength(PHYSFS_File* handle);
PHYSFS_sint64 PHYSFS_readBytes(PHYSFS_File* handle, void* buffer, PHYSFS_uint64 len);
int PHYSFS_close(PHYSFS_File* handle);
PHYSFS_ErrorCode PHYSFS_getLastErrorCode(void);
const char* PHYSFS_getErrorByCode(PHYSFS_ErrorCode code);

#ifdef __cplusplus
}
#endif
