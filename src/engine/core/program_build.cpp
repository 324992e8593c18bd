/*
 * Builds a text that identifies the running program, once, and keeps it for later calls.
 * ProgramBuildNote walks the loaded program's ELF notes through NoteOfMainProgram and falls back
 * to file size and write time when that leaves the text empty.
 */
#include "engine/core/program_build.h"

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "engine/platform/web_switch.h"
#if !WF_WEB
#include <link.h>
#endif

namespace engine {
namespace {

#if !WF_WEB
// Called back by dl_iterate_phdr, which stops at the first nonzero return.
int NoteOfMainProgram(dl_phdr_info* info, size_t, void* out) {
  auto& id = *static_cast<std::string*>(out);
  for (int i = 0; i < info->dlpi_phnum; ++i) {
    const ElfW(Phdr)& ph = info->dlpi_phdr[i];
    if (ph.p_type != PT_NOTE) continue;
    const auto* p = reinterpret_cast<const unsigned char*>(info->dlpi_addr + ph.p_vaddr);
    const auto* end = p + ph.p_memsz;
    while (p + sizeof(ElfW(Nhdr)) <= end) {
      const auto* note = reinterpret_cast<const ElfW(Nhdr)*>(p);
      const unsigned char* name = p + sizeof(ElfW(Nhdr));
      // Name and descriptor are each padded to 4 bytes: a size of 5 takes up 8.
      const unsigned char* desc = name + ((note->n_namesz + 3) & ~3u);
      // A note that claims to run past its segment ends the walk of that segment.
      if (desc + note->n_descsz > end) break;
      // The size 4 counts the zero after "GNU".
      if (note->n_type == NT_GNU_BUILD_ID && note->n_namesz == 4 && std::memcmp(name, "GNU", 4) == 0) {
        static const char kHex[] = "0123456789abcdef";
        for (uint32_t k = 0; k < note->n_descsz; ++k) {
          // High half first, so the byte 0xa7 gives "a7".
          id += kHex[desc[k] >> 4];
          id += kHex[desc[k] & 15];
        }
        return 1;
      }
      p = desc + ((note->n_descsz + 3) & ~3u);
    }
  }
  return 1;  // the first object is the program itself; libraries do not matter
}
#endif

}  // namespace

const std::string& ProgramBuildNote() {
  static const std::string note = [] {
    std::string id;
#if !WF_WEB
    dl_iterate_phdr(NoteOfMainProgram, &id);
    if (id.empty()) {  // no build id linked in: the program file's size and time stand in
      namespace fs = std::filesystem;
      std::error_code ec;
      auto exe = fs::read_symlink("/proc/self/exe", ec);
      if (!ec) {
        id = std::to_string(static_cast<unsigned long long>(fs::file_size(exe, ec)));
        id += ':';
        id += std::to_string(static_cast<long long>(fs::last_write_time(exe, ec).time_since_epoch().count()));
      }
    }
#endif
    return id;
  }();
  return note;
}

}  // namespace engine
