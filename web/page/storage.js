// The data folder lives in IndexedDB: it is read before the game starts and written back
// whenever the game replaces a file there (saves are written beside and renamed over).
//
// A browser that refuses the page its storage (a private window, storage turned off) would
// lose every save on reload while the game believed them kept. The folder is then left
// read-only, so the game fails to write it just as it does with a folder it cannot write on
// the desktop, and says so on screen.
(function () {
  const kData = Module.dataFolder;
  let syncing = false;
  let again = false;
  let refused = false;
  // How many times the game replaced a file of the folder: each is one write to the storage.
  Module.dataWrites = 0;

  function flush() {
    if (refused) return;
    if (syncing) {
      again = true;
      return;
    }
    syncing = true;
    FS.syncfs(false, (error) => {
      syncing = false;
      if (error) console.error('blockshot: could not store the save in the browser: ' + describe(error));
      if (again) {
        again = false;
        flush();
      }
    });
  }
  function describe(error) {
    return (error && (error.message || error.name)) || String(error);
  }
  function refuse(why) {
    refused = true;
    console.warn('blockshot: this browser keeps no data for the page (' + why + '); progress will not be saved');
    FS.chmod(kData, 0o555);
  }
  // For a file the game writes in place rather than renames into the folder (a daily try's
  // replay, once it has ended): the game asks for the folder to be stored.
  Module.storeData = flush;
  // Waits for the writes under way, so that the page may go (or reload) without losing one.
  Module.flushData = function () {
    return new Promise((resolve) => {
      (function poll() {
        if (!syncing && !again) resolve();
        else setTimeout(poll, 20);
      })();
    });
  };

  Module.preRun.push(function () {
    FS.mkdir(kData);
    let mounted = true;
    try {
      if (typeof indexedDB !== 'object' || !indexedDB) throw new Error('no IndexedDB');
      FS.mount(IDBFS, {}, kData);
    } catch (error) {
      mounted = false;
      refuse(describe(error));
    }
    const rename = FS.rename;
    FS.rename = function (from, to) {
      rename(from, to);
      if (to.startsWith(kData + '/')) {
        Module.dataWrites++;
        flush();
      }
    };
    if (!mounted) {
      Module.dataReady = true;
      return;
    }
    addRunDependency('saved data');
    FS.syncfs(true, (error) => {
      if (error) refuse(describe(error));
      Module.dataReady = true;
      removeRunDependency('saved data');
    });
  });

  // The save file as a download, for savetool or a backup.
  Module.exportSave = function () {
    const bytes = FS.readFile(kData + '/GameInfo.txt');
    const link = document.createElement('a');
    link.href = URL.createObjectURL(new Blob([bytes], { type: 'text/plain' }));
    link.download = 'GameInfo.txt';
    link.click();
  };
})();
