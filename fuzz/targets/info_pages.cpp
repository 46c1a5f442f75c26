// The info pages of a game: the index file (".IPX") and a text page as its window shows it. Every record of
// the index lies inside the bytes, in file order, and written back with its own record it reads the same
// (its name cut to the 30 characters the page window takes); a page's text keeps within its window's limit.
#include "fuzz/support/fuzz_support.h"
#include "game/data/files/info_page.h"

using namespace kvrgame;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  kvrfuzz::start();
  const std::vector<std::uint8_t> bytes = kvrfuzz::bytes_of(data, size);
  const std::vector<info_index_record> records = parse_info_index(bytes);
  std::size_t end = 0;
  for (const info_index_record& r : records) {
    KVR_FUZZ_CHECK(r.offset >= end && r.size > 0 && r.offset + r.size <= bytes.size());
    end = r.offset + r.size;
    const std::vector<std::uint8_t> one = encode_info_index_record(r);
    const std::vector<info_index_record> again = parse_info_index(one);
    KVR_FUZZ_CHECK(again.size() == 1);
    KVR_FUZZ_CHECK(again[0].page == r.page && again[0].name == r.name.substr(0, info_page_name_size) && again[0].left == r.left &&
                   again[0].top == r.top && again[0].width == r.width && again[0].height == r.height);
  }

  const std::string text = read_info_page_text(bytes);
  std::size_t shown = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    ++shown;
  }
  KVR_FUZZ_CHECK(shown <= 1000);
  return 0;
}
