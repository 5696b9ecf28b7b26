/*
 * The camera map shared by BaiduMap.html and GoogleMap.html: the functions
 * the program calls and the callbacks the page answers with. The page itself
 * is in quorvelmap-page.js, its cameras, search and grid in the scripts named
 * after them; this one is loaded last.
 *
 * Its pictures and address search come from the sources the program hands
 * over as window.quorvelMapSettings before the page's scripts run (tile URLs,
 * their credits and highest zoom levels, a geocoder); without them the page
 * draws its coordinate grid and takes only "latitude, longitude" searches.
 *
 * The program drives the page by calling the global functions installed by
 * QuorvelMap.start() with JSON string arguments; the page answers by calling
 * slots of the map object the program publishes on the web channel (named
 * "BaiduMap" or "GoogleMap"). Everything that arrives is data: it is parsed as
 * numbers or shown as text, never evaluated or put into HTML.
 *
 * Sizes arrive in screen pixels, worked out by the program from its own
 * metres-per-pixel table for the zoom level it believes the page has. The page
 * turns them back into metres with the same table and draws the sectors and
 * circles in metres, so they keep their ground size while the user zooms. To
 * keep both sides on the same zoom level the page only offers the zoom levels
 * of its table and reports every zoom change (onGetZoom), including a zoom
 * from setMapInfo that it had to bring into its range.
 *
 * Callbacks: onGetZoom, onGetMapInfo and one onGetTriangleCameraViewInfo or
 * onGetCircleCameraViewInfo per camera from within getMapAndCameraInfo
 * (getMapAndCameraInfoBatch answers the cameras in one
 * onGetCameraViewInfoBatch instead; importCameras places many at once);
 * onGetCameraID when the user picks a camera; onMapChanged after the user
 * moved, turned or dragged something, zoomed, panned, searched or switched
 * the display mode, right after onGetZoom and onGetMapInfo with the map as
 * it is now and, for a camera moved or turned, that camera's own callback:
 * what the user changed reaches the program as it happens, so a page lost a
 * moment later is drawn again as the user left it. Changes made by the
 * program itself report nothing.
 */
(function (global, core) {
    'use strict';

    var QuorvelMapPage = core.Page;
    var text = core.text, number = core.number, integer = core.integer, trimmedFixed = core.trimmedFixed,
        validPosition = core.validPosition, wrappedLng = core.wrappedLng, fileUrl = core.fileUrl;

    var ROTATION_STEP = 5;               // degrees per rotate call

    // ---- web channel ------------------------------------------------------------

    QuorvelMapPage.prototype.connectChannel = function () {
        var self = this;
        if (typeof QWebChannel === 'undefined' || typeof qt === 'undefined' || !qt.webChannelTransport) {
            this.channelDone = true;        // shown outside the program: nobody to tell
            this.pendingCalls = [];
            return;
        }
        new QWebChannel(qt.webChannelTransport, function (channel) {
            self.bridge = channel.objects[self.channelObjectName] || null;
            self.channelDone = true;
            var calls = self.pendingCalls;
            self.pendingCalls = [];
            calls.forEach(function (call) { self.notify(call[0], call[1]); });
        });
    };

    // Calls a slot of the program's map object with text arguments. Before the
    // channel is up the call waits for it, so no user change is lost.
    QuorvelMapPage.prototype.notify = function (slot, args) {
        if (!this.channelDone) {
            this.pendingCalls.push([slot, args]);
            return;
        }
        if (this.bridge && typeof this.bridge[slot] === 'function')
            this.bridge[slot].apply(this.bridge, args.map(text));
    };

    // A camera's report: ["0", id, lng, lat, rotation] for a sector, ["1",
    // id, lng, lat] for a circle (a full-view camera has no turn).
    function cameraReport(camera) {
        var lng = camera.placedAt ? camera.placedAt.lng : trimmedFixed(wrappedLng(camera.latlng.lng), 7);
        var lat = camera.placedAt ? camera.placedAt.lat : trimmedFixed(camera.latlng.lat, 7);
        if (camera.shape === 'circle')
            return ['1', camera.id, lng, lat];
        return ['0', camera.id, lng, lat,
                camera.placedRotation !== null ? camera.placedRotation : trimmedFixed(camera.rotation, 2)];
    }

    // ---- the functions the program calls ------------------------------------------------------

    // The first answers to a read: the zoom, then the mode and the centre (an
    // opened view with the texts it came as). False when nobody would hear
    // them in time: before the channel is up they could only come too late.
    QuorvelMapPage.prototype.reportView = function () {
        if (!this.channelDone)
            return false;
        var center = this.map.getCenter(), restored = this.restoredView;
        this.notify('onGetZoom', [String(this.map.getZoom())]);
        this.notify('onGetMapInfo', [this.mode,
                                     restored ? restored.lng : trimmedFixed(wrappedLng(center.lng), 7),
                                     restored ? restored.lat : trimmedFixed(center.lat, 7)]);
        return true;
    };

    // Every camera's report, in the order they were placed.
    QuorvelMapPage.prototype.cameraReports = function () {
        var reports = [];
        this.cameras.forEach(function (camera) { reports.push(cameraReport(camera)); });
        return reports;
    };

    // One camera's report through its own callback, as a read gives it.
    QuorvelMapPage.prototype.reportCamera = function (camera) {
        var report = cameraReport(camera);
        this.notify(report[0] === '1' ? 'onGetCircleCameraViewInfo' : 'onGetTriangleCameraViewInfo',
                    report.slice(1));
    };

    QuorvelMapPage.prototype.pageFunctions = function (searchFunctionName) {
        var self = this;
        var f = {
            setIcon: function (camera, rotate, cameraSelected, circleCamera, circleCameraSelected, search) {
                self.setIcons([camera, rotate, cameraSelected, circleCamera, circleCameraSelected, search]);
            },
            addCamera: function (id, groupNo, width, depth, lng, lat, rotation) {
                self.showAdded(self.placeCamera('sector', id, groupNo, lng, lat, rotation, width, depth));
            },
            importCamera: function (id, groupNo, width, depth, lng, lat, rotation) {
                self.placeCamera('sector', id, groupNo, lng, lat, rotation, width, depth);
            },
            addCircleViewCamera: function (id, groupNo, lng, lat, radius) {
                self.showAdded(self.placeCamera('circle', id, groupNo, lng, lat, '0', '0', radius));
            },
            importCircleCamera: function (id, groupNo, lng, lat, radius) {
                self.placeCamera('circle', id, groupNo, lng, lat, '0', '0', radius);
            },
            deleteAndCreatNewCustomItem: function (id, width, depth) {
                self.recreate(id, 'sector', width, depth);
            },
            deleteAndCreatNewCircleItem: function (id, radius) {
                self.recreate(id, 'circle', '0', radius);
            },
            cameraParamChanged: function (id, width, depth) {
                self.resize(id, 'sector', width, depth);
            },
            circleCameraParamChanged: function (id, radius) {
                self.resize(id, 'circle', '0', radius);
            },
            deleteCamera: function (id) {
                var camera = self.cameras.get(text(id));
                if (!camera)
                    return;
                self.removeDrawing(camera);
                self.cameras.delete(camera.id);
                self.placeCache = null;
                if (self.hoveredId === camera.id)
                    self.hoveredId = '';
                self.scheduleCanvas();
                if (self.selectedId === camera.id)
                    self.select('');
            },
            findCamera: function (id) {
                var camera = self.cameras.get(text(id));
                if (!camera)
                    return;
                self.select(camera.id);
                self.bringIntoView(camera);
            },
            modifyRotation: function (id, code) {
                var camera = self.cameras.get(text(id));
                code = text(code);
                if (!camera || camera.shape !== 'sector' || (code !== '0' && code !== '1'))
                    return;
                self.rotate(camera, camera.rotation + (code === '0' ? ROTATION_STEP : -ROTATION_STEP));
                self.userChanged(camera);
            },
            getMapAndCameraInfo: function () {
                if (!self.reportView())
                    return;
                self.cameras.forEach(function (camera) { self.reportCamera(camera); });
            },
            // The same read with every camera in one callback, a JSON array of
            // the camera callbacks' arguments, each led by its shape: ["0", id,
            // lng, lat, rotation] for a sector, ["1", id, lng, lat] for a circle.
            // One message instead of one per camera keeps the read of a large
            // site short however busy the machine.
            getMapAndCameraInfoBatch: function () {
                if (self.reportView())
                    self.notify('onGetCameraViewInfoBatch', [JSON.stringify(self.cameraReports())]);
            },
            // Many cameras of an opened project in one call: a JSON array of
            // importCamera's arguments led by "0" and importCircleCamera's led
            // by "1". A record of any other form is left out. Each record goes
            // through the page function as installed, so the batch does just
            // what its calls one by one would.
            importCameras: function (batch) {
                var records;
                try {
                    records = JSON.parse(text(batch));
                } catch (e) {
                    return;
                }
                if (!Array.isArray(records))
                    return;
                records.forEach(function (record) {
                    if (!Array.isArray(record) || !record.every(function (t) { return typeof t === 'string'; }))
                        return;
                    if (record[0] === '0' && record.length === 8)
                        global.importCamera.apply(null, record.slice(1));
                    else if (record[0] === '1' && record.length === 6)
                        global.importCircleCamera.apply(null, record.slice(1));
                });
            },
            clearCameras: function () {
                self.cameras.forEach(function (camera) { self.removeDrawing(camera); });
                self.cameras.clear();
                self.placeCache = null;
                self.hoveredId = '';
                self.scheduleCanvas();
                self.select('');
                if (self.searchMarker) {
                    self.map.removeLayer(self.searchMarker);
                    self.searchMarker = null;
                }
            },
            // "0" hides the page's own buttons and messages (for a picture of
            // the map alone), "1" shows them again; the credits and the scale
            // stay. Hiding answers the area the buttons took, [left, top,
            // width, height] in page pixels, so a caller can tell when the
            // page has painted without them.
            showPageControls: function (code) {
                var container = self.map.getContainer();
                var hidden = text(code) === '0';
                var area = [];
                if (hidden) {
                    var left = Infinity, top = Infinity, right = -Infinity, bottom = -Infinity;
                    container.querySelectorAll('.leaflet-control-zoom, .qv-mode, .qv-search').forEach(function (control) {
                        var box = control.getBoundingClientRect();
                        if (box.width > 0 && box.height > 0) {
                            left = Math.min(left, box.left); top = Math.min(top, box.top);
                            right = Math.max(right, box.right); bottom = Math.max(bottom, box.bottom);
                        }
                    });
                    if (right > left)
                        area = [left, top, right - left, bottom - top];
                }
                L.DomUtil[hidden ? 'addClass' : 'removeClass'](container, 'qv-no-controls');
                return area;
            },
            setMapInfo: function (lng, lat, zoom, modeCode) {
                // A damaged centre keeps the current one; zoom and mode still apply.
                var latNumber = number(lat), lngNumber = number(lng);
                var valid = validPosition(latNumber, lngNumber);
                var center = valid ? L.latLng(latNumber, lngNumber) : self.map.getCenter();
                var requested = integer(zoom);
                var z = isFinite(requested) ? Math.min(Math.max(requested, self.minZoom), self.maxZoom)
                                            : self.map.getZoom();
                // The view first, so that a new mode's tiles are asked for the new view only.
                // Reset rather than panned: a pan moves by whole pixels only.
                self.withoutReport(function () {
                    self.map.setView(center, z, { reset: true });
                    var code = text(modeCode);
                    if ((code === '0' || code === '1') && code !== self.mode)
                        self.setMode(code);
                });
                self.restoredView = valid ? { center: center, zoom: z, lng: text(lng).trim(), lat: text(lat).trim() }
                                          : null;
                // The program has taken the requested zoom as the page's: correct it.
                if (text(zoom).trim() !== String(self.map.getZoom()))
                    self.notify('onGetZoom', [String(self.map.getZoom())]);
            }
        };
        f[searchFunctionName] = function (address) {
            self.search(address);
        };
        return f;
    };

    // What the page shows, for checks from outside (tests, the developer console).
    QuorvelMapPage.prototype.snapshot = function () {
        var center = this.map.getCenter();
        var cameras = [];
        this.cameras.forEach(function (c) {
            cameras.push({ id: c.id, groupNo: c.groupNo, shape: c.shape, lat: c.latlng.lat, lng: c.latlng.lng,
                           rotation: c.rotation, width: c.width, depth: c.depth });
        });
        return { zoom: this.map.getZoom(), lat: center.lat, lng: center.lng, mode: this.mode,
                 selected: this.selectedId, cameras: cameras,
                 message: this.message.style.display === 'none' ? '' : this.message.textContent,
                 sourceNote: this.sourceNote.style.display === 'none' ? '' : this.sourceNote.textContent,
                 searchMarker: !!this.searchMarker,
                 searchPlace: this.searchMarker ? [this.searchMarker.getLatLng().lat, this.searchMarker.getLatLng().lng]
                                                : null };
    };

    function guarded(name, fn) {
        return function () {
            try {
                return fn.apply(null, arguments);
            } catch (e) {
                if (global.console)
                    console.error(name + ': ' + e);
            }
        };
    }

    global.QuorvelMap = {
        // options: channelObject, searchFunction, metresPerPixel {zoom: metres},
        // minZoom, maxZoom.
        start: function (options) {
            var page = new QuorvelMapPage(options);
            page.start();
            var functions = page.pageFunctions(options.searchFunction);
            Object.keys(functions).forEach(function (name) {
                global[name] = guarded(name, functions[name]);
            });
            this.page = page;
            return page;
        },
        snapshot: function () { return this.page ? this.page.snapshot() : null; },
        // Pure helpers, reachable for checks.
        parseCoordinates: core.parseCoordinates,
        fileUrl: fileUrl,
        gridStep: core.gridStep
    };
})(window, window.QuorvelMapCore);
