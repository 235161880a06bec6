#pragma once

namespace aq {

// The data folder's files outlast the run. On the desktop a file is lasting once written; in a
// browser the folder is a copy in memory of the page's IndexedDB, which the page writes back
// after every change (`Module.aqSaved` in web/index.html).
class BrowserStorage {
  public:
    // A save, wallet or analytics file changed.
    static void Changed();
};

}  // namespace aq
