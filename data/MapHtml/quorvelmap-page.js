/*
 * The map page itself, shared by BaiduMap.html and GoogleMap.html: the pure
 * helpers, the page object with its map, view state, display mode and
 * messages. The other scripts add to the page object through
 * window.QuorvelMapCore; quorvelmap.js, loaded last, holds the protocol.
 */
(function (global) {
    'use strict';

    var MESSAGE_MILLISECONDS = 4000;
    var DEFAULT_CENTER = [30, 119];      // latitude, longitude
    var DEFAULT_ZOOM = 17;               // the zoom level the program starts with

    var ICON_NAMES = ['camera', 'rotate', 'cameraSelected', 'circleCamera', 'circleCameraSelected', 'search'];
    var ICON_FILES = ['CARAMA.png', 'rotate.png', 'CARAMA_hor.png', 'circle_camera.png', 'circle_camera_hor.png', 'search.png'];

    // ---- pure helpers -------------------------------------------------------

    function text(value) {
        return value === undefined || value === null ? '' : String(value);
    }

    // A finite number from a text, NaN for anything else (also for an empty text).
    function number(value) {
        var s = text(value).trim();
        if (s === '' || !/^[+-]?(\d+\.?\d*|\.\d+)([eE][+-]?\d+)?$/.test(s))
            return NaN;
        var n = Number(s);
        return isFinite(n) ? n : NaN;
    }

    function integer(value) {
        var s = text(value).trim();
        return /^[+-]?\d+$/.test(s) ? parseInt(s, 10) : NaN;
    }

    function trimmedFixed(value, decimals) {
        var s = value.toFixed(decimals);
        if (s.indexOf('.') >= 0)
            s = s.replace(/0+$/, '').replace(/\.$/, '');
        return s === '-0' ? '0' : s;
    }

    function validPosition(lat, lng) {
        return isFinite(lat) && isFinite(lng) && Math.abs(lat) <= 90 && Math.abs(lng) <= 180;
    }

    function wrappedLng(lng) {
        var w = ((lng + 180) % 360 + 360) % 360 - 180;
        return w === -180 && lng > 0 ? 180 : w;
    }

    // A file URL for a file system path ("/a b/c#d.png", "C:\\x\\y.png").
    function fileUrl(path) {
        var p = text(path).replace(/\\/g, '/');
        if (/^[A-Za-z]:\//.test(p))
            p = '/' + p;
        if (p.charAt(0) !== '/')
            return '';
        return 'file://' + p.split('/').map(function (part) {
            return encodeURIComponent(part).replace(/%3A/gi, ':');
        }).join('/');
    }

    function escapedHtml(value) {
        return text(value).replace(/[&<>"']/g, function (c) {
            return { '&': '&amp;', '<': '&lt;', '>': '&gt;', '"': '&quot;', "'": '&#39;' }[c];
        });
    }

    // ---- the page -------------------------------------------------------------

    function QuorvelMapPage(options) {
        this.channelObjectName = options.channelObject;
        this.table = options.metresPerPixel;
        this.minZoom = options.minZoom;
        this.maxZoom = options.maxZoom;
        this.settings = global.quorvelMapSettings || {};
        this.cameras = new Map();           // id -> camera, in the order they were placed
        this.stale = new Set();             // ids of cameras to draw again
        this.cancelDrawing = null;
        this.placeCache = null;
        this.selectedId = '';
        this.hoveredId = '';                // the camera under the mouse
        this.canvasFramePending = false;
        this.cancelPanDrawing = null;
        this.canvasView = '';               // the view the camera canvas was drawn for
        this.drawnOnCanvas = [];            // cameras on the canvas, in drawing order
        this.iconCells = new Map();         // canvas hit test: 32 pixel cell -> cameras whose icon is there
        this.mode = '0';                    // "0" common, "1" satellite
        this.icons = {};
        this.bridge = null;
        this.channelDone = false;
        this.pendingCalls = [];
        this.programmatic = 0;
        // The view a project was opened with, until the user moves the map:
        // { center, zoom, lng, lat } with the texts it came as.
        this.restoredView = null;
        this.searchMarker = null;
        this.rotateHandle = null;
        this.handleDragging = false;
        this.messageTimer = 0;
        var self = this;
        ICON_NAMES.forEach(function (name, i) { self.icons[name] = '../MapIcon/' + ICON_FILES[i]; });
    }

    QuorvelMapPage.prototype.start = function () {
        var container = document.getElementById('map');
        this.map = L.map(container, {
            center: DEFAULT_CENTER,
            zoom: Math.min(Math.max(DEFAULT_ZOOM, this.minZoom), this.maxZoom),
            minZoom: this.minZoom,
            maxZoom: this.maxZoom,
            zoomControl: false,
            attributionControl: false,
            zoomAnimation: false,
            fadeAnimation: false,
            markerZoomAnimation: false,
            worldCopyJump: true,
            doubleClickZoom: true
        });
        // The program floats its camera list and preview panel over the right
        // of the page and its page buttons over the top left, so the page's own
        // buttons stack in the bottom left corner: scale, mode switch, zoom,
        // search. The scale shows metres and feet: the page is not told
        // which units the program shows.
        this.createSourceControls();
        this.createScale();
        this.createModeControl();
        L.control.zoom({ position: 'bottomleft' }).addTo(this.map);
        this.createSearchControl();
        this.createGrid();
        this.createCameraCanvas();
        this.createMessage();
        this.setMode('0');
        this.rememberView();

        // A file or link dropped on the map changes nothing: left to the
        // browser, it would replace the map.
        document.addEventListener('dragover', function (event) {
            event.preventDefault();
            if (event.dataTransfer)
                event.dataTransfer.dropEffect = 'none';
        });
        document.addEventListener('drop', function (event) { event.preventDefault(); });

        var self = this;
        this.map.on('moveend', function () { self.onMoveEnd(); });
        this.map.on('zoomend', function () { self.updateRotateHandle(); });
        this.map.on('resize', function () { self.onResize(); });
        this.connectChannel();
    };

    // ---- view state ---------------------------------------------------------------

    QuorvelMapPage.prototype.metresPerPixel = function (zoom) {
        var m = this.table[String(zoom)];
        return typeof m === 'number' && m > 0 ? m : 0;
    };

    // Metres for a pixel size the program sent for the current zoom level;
    // 'fallback' when the table has no entry for it.
    QuorvelMapPage.prototype.metres = function (pixelsText, fallback) {
        var factor = this.metresPerPixel(this.map.getZoom());
        if (factor <= 0)
            return fallback;
        var px = number(pixelsText);
        return px > 0 ? px * factor : 0;
    };

    QuorvelMapPage.prototype.rememberView = function () {
        this.lastView = { center: this.map.getCenter(), zoom: this.map.getZoom() };
    };

    QuorvelMapPage.prototype.withoutReport = function (change) {
        ++this.programmatic;
        try {
            change();
        } finally {
            --this.programmatic;
            this.rememberView();
        }
    };

    QuorvelMapPage.prototype.onMoveEnd = function () {
        this.updateRotateHandle();
        if (this.programmatic > 0 || !this.lastView)
            return;
        var zoom = this.map.getZoom();
        var before = this.map.latLngToContainerPoint(this.lastView.center);
        var now = this.map.latLngToContainerPoint(this.map.getCenter());
        var zoomChanged = zoom !== this.lastView.zoom;
        var moved = Math.abs(before.x - now.x) >= 0.5 || Math.abs(before.y - now.y) >= 0.5;
        this.rememberView();
        if (zoomChanged || moved)
            this.restoredView = null;
        if (zoomChanged || moved)
            this.userChanged();
    };

    // A page shown for the first time, or resized, keeps its centre only to
    // the nearest pixel; an opened view is centred again exactly. Either way
    // a new size is no move of the user's.
    QuorvelMapPage.prototype.onResize = function () {
        var restored = this.restoredView, map = this.map;
        if (restored)
            this.withoutReport(function () { map.setView(restored.center, restored.zoom, { reset: true }); });
        else
            this.rememberView();
    };

    // Tells the program of a change of the user's as it happens: the map as
    // it is now and the camera changed, if any, then that something changed.
    QuorvelMapPage.prototype.userChanged = function (camera) {
        this.reportView();
        if (camera)
            this.reportCamera(camera);
        this.notify('onMapChanged', []);
    };

    // ---- display mode ---------------------------------------------------------------

    QuorvelMapPage.prototype.createModeControl = function () {
        var self = this;
        var ModeControl = L.Control.extend({
            options: { position: 'bottomleft' },
            onAdd: function () {
                var bar = L.DomUtil.create('div', 'qv-mode leaflet-bar');
                self.modeButtons = {};
                [['0', 'Map'], ['1', 'Satellite']].forEach(function (entry) {
                    var button = L.DomUtil.create('a', 'qv-mode-button', bar);
                    button.href = '#';
                    button.textContent = entry[1];
                    button.setAttribute('role', 'button');
                    L.DomEvent.on(button, 'click', function (e) {
                        L.DomEvent.preventDefault(e);
                        if (self.mode !== entry[0]) {
                            self.setMode(entry[0]);
                            self.userChanged();
                        }
                    });
                    self.modeButtons[entry[0]] = button;
                });
                L.DomEvent.disableClickPropagation(bar);
                L.DomEvent.disableScrollPropagation(bar);
                return bar;
            }
        });
        new ModeControl().addTo(this.map);
    };

    // The tile source of a display mode: { url, attribution, maxZoom }, or
    // null when the mode has none (an empty setting turns a source off).
    QuorvelMapPage.prototype.tileSource = function (mode) {
        var s = this.settings;
        var satellite = mode === '1';
        var url = text(satellite ? s.satelliteTileUrl : s.tileUrl).trim();
        if (!/^(https?|file):\/\//i.test(url))
            return null;
        var maxZoom = integer(satellite ? s.satelliteMaxZoom : s.tileMaxZoom);
        return { url: url,
                 attribution: text(satellite ? s.satelliteAttribution : s.tileAttribution).trim(),
                 maxZoom: isFinite(maxZoom) ? maxZoom : this.maxZoom };
    };

    QuorvelMapPage.prototype.setMode = function (mode) {
        this.mode = mode;
        var container = this.map.getContainer();
        L.DomUtil[mode === '1' ? 'addClass' : 'removeClass'](container, 'qv-satellite');
        for (var key in this.modeButtons)
            L.DomUtil[key === mode ? 'addClass' : 'removeClass'](this.modeButtons[key], 'qv-active');

        if (this.tiles) {
            this.map.removeLayer(this.tiles);
            this.tiles = null;
        }
        // Tiles only for what is shown, never beyond the source's own zoom
        // levels (the map enlarges its highest ones); a tile that fails leaves
        // the grid beneath it showing.
        var source = this.tileSource(mode);
        if (source) {
            this.tiles = L.tileLayer(source.url, {
                maxZoom: this.maxZoom,
                maxNativeZoom: Math.min(source.maxZoom, this.maxZoom),
                keepBuffer: 0,
                attribution: escapedHtml(source.attribution)
            }).addTo(this.map);
        }
        var note = '';
        if (mode === '1' && !source)
            note = 'No satellite source is set: set satelliteTiles in ' +
                   (text(this.settings.settingsFile) || 'the map sources') + '.';
        this.sourceNote.textContent = note;
        this.sourceNote.style.display = note ? '' : 'none';
        this.controlsTop = null;
        this.cameras.forEach(function (camera) { this.styleCamera(camera); }, this);
        this.drawGrid();
    };

    // The credits of the shown tiles and the line on a missing source, in the
    // bottom left corner, which the program's panels leave free.
    QuorvelMapPage.prototype.createSourceControls = function () {
        L.control.attribution({ position: 'bottomleft', prefix: false }).addTo(this.map);
        var self = this;
        var Note = L.Control.extend({
            options: { position: 'bottomleft' },
            onAdd: function () {
                self.sourceNote = L.DomUtil.create('div', 'qv-source-note');
                self.sourceNote.style.display = 'none';
                return self.sourceNote;
            }
        });
        new Note().addTo(this.map);
    };

    // ---- messages ------------------------------------------------------------------------

    QuorvelMapPage.prototype.createMessage = function () {
        this.message = L.DomUtil.create('div', 'qv-message', this.map.getContainer());
        this.message.style.display = 'none';
        L.DomEvent.disableClickPropagation(this.message);
    };

    // A message that goes after a few seconds, or with 'kept' until the next
    // message or result replaces it.
    QuorvelMapPage.prototype.showMessage = function (s, kept) {
        var self = this;
        this.message.textContent = s;
        this.message.style.display = '';
        clearTimeout(this.messageTimer);
        if (!kept)
            this.messageTimer = setTimeout(function () { self.message.style.display = 'none'; }, MESSAGE_MILLISECONDS);
    };

    QuorvelMapPage.prototype.hideMessage = function () {
        clearTimeout(this.messageTimer);
        this.message.style.display = 'none';
    };

    // What the other scripts of the page share.
    global.QuorvelMapCore = {
        Page: QuorvelMapPage,
        ICON_NAMES: ICON_NAMES,
        text: text,
        number: number,
        integer: integer,
        trimmedFixed: trimmedFixed,
        validPosition: validPosition,
        wrappedLng: wrappedLng,
        fileUrl: fileUrl,
        escapedHtml: escapedHtml
    };
})(window);
