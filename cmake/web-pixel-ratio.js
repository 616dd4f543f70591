// SDL sizes the canvas's backing store as its CSS size times this ratio, on start and on every
// resize. The page chooses it (Module.pixelRatio): the device's ratio, capped where the picture
// would outgrow the pictures.
mergeInto(LibraryManager.library, {
  emscripten_get_device_pixel_ratio: function () {
    return Module['pixelRatio'] ? Module['pixelRatio']() : (window.devicePixelRatio || 1);
  },
});
