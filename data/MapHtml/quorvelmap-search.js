/*
 * The map page's search: "latitude, longitude" at once, anything else through
 * the geocoder the program hands over.
 */
(function (global, core) {
    'use strict';

    var QuorvelMapPage = core.Page;
    var text = core.text, number = core.number, validPosition = core.validPosition;

    var SITE_ZOOM = 17;                  // at least this close after a search: a site, not a region
    var SEARCH_EXAMPLE = '51.5074, -0.1278';

    // "latitude, longitude" (comma, semicolon or blanks between them; a degree
    // sign and N/S/E/W are understood) or null.
    function parseCoordinates(query) {
        var s = text(query).trim().replace(/\uFF0C/g, ',').replace(/\u00B0/g, '');
        var m = /^([+-]?\d+(?:\.\d*)?|[+-]?\.\d+)\s*([NnSs])?\s*(?:[,;]\s*|\s+)([+-]?\d+(?:\.\d*)?|[+-]?\.\d+)\s*([EeWw])?$/.exec(s);
        if (!m)
            return null;
        var lat = Number(m[1]), lng = Number(m[3]);
        if (m[2] && /[Ss]/.test(m[2])) lat = -Math.abs(lat);
        if (m[4] && /[Ww]/.test(m[4])) lng = -Math.abs(lng);
        return validPosition(lat, lng) ? L.latLng(lat, lng) : null;
    }

    // ---- search ------------------------------------------------------------------------

    var GEOCODER_MILLISECONDS = 10000;

    QuorvelMapPage.prototype.geocoderUrl = function () {
        var endpoint = text(this.settings.geocoderUrl).trim();
        return /^https?:\/\//i.test(endpoint) ? endpoint : '';
    };

    // The field in the bottom left corner that brings the map to a site. It
    // goes with the page's other buttons when they are hidden for a picture.
    QuorvelMapPage.prototype.createSearchControl = function () {
        var self = this;
        var geocoder = this.geocoderUrl() !== '';
        var Search = L.Control.extend({
            options: { position: 'bottomleft' },
            onAdd: function () {
                var box = L.DomUtil.create('form', 'qv-search leaflet-bar');
                var field = L.DomUtil.create('input', 'qv-search-field', box);
                field.type = 'text';
                field.maxLength = 200;
                field.spellcheck = false;
                field.placeholder = geocoder ? 'Address or latitude, longitude'
                                             : 'Latitude, longitude only';
                field.title = geocoder
                    ? 'Bring the map to a site: type an address, or a position as latitude, longitude '
                      + '(for example ' + SEARCH_EXAMPLE + '), and press Enter.'
                    : 'Bring the map to a site: type a position as latitude, longitude (for example '
                      + SEARCH_EXAMPLE + ') and press Enter. Address search is off: set geocoder in '
                      + (text(self.settings.settingsFile) || 'the map sources') + '.';
                var button = L.DomUtil.create('button', 'qv-search-button', box);
                button.type = 'submit';
                button.textContent = 'Search';
                L.DomEvent.on(box, 'submit', function (e) {
                    L.DomEvent.preventDefault(e);
                    if (field.value.trim() !== '')
                        self.search(field.value);
                });
                // Typing belongs to the field, not to the map's keyboard panning.
                L.DomEvent.on(field, 'keydown keyup keypress', L.DomEvent.stopPropagation);
                L.DomEvent.disableClickPropagation(box);
                L.DomEvent.disableScrollPropagation(box);
                self.searchField = field;
                return box;
            }
        });
        new Search().addTo(this.map);
    };

    // "latitude, longitude" is found at once; anything else goes to the
    // geocoder. A new search replaces one still waiting for its answer.
    QuorvelMapPage.prototype.search = function (address) {
        var query = text(address).trim();
        this.searchSerial = (this.searchSerial || 0) + 1;
        if (this.searchAbort) {
            this.searchAbort.abort();
            this.searchAbort = null;
        }
        var place = parseCoordinates(query);
        if (place) {
            this.showFound(place);
            return;
        }
        this.geocode(query);
    };

    // Centres the place in the part of the map that the program's panels
    // leave free, where added cameras go, close enough to place them there.
    // The move is the user's: it is reported as a zoom or pan of theirs.
    QuorvelMapPage.prototype.showFound = function (place) {
        var map = this.map;
        this.hideMessage();
        if (this.searchMarker)
            this.searchMarker.setLatLng(place);
        else
            this.searchMarker = L.marker(place, {
                icon: L.icon({ iconUrl: this.icons.search, iconSize: [32, 32], iconAnchor: [16, 31] }),
                interactive: false,
                keyboard: false
            }).addTo(map);
        var zoom = Math.min(Math.max(map.getZoom(), SITE_ZOOM, this.minZoom), this.maxZoom);
        var offset = map.getSize().divideBy(2).subtract(this.freeArea().getCenter());
        map.setView(map.unproject(map.project(place, zoom).add(offset), zoom), zoom, { reset: true });
    };

    QuorvelMapPage.prototype.notFound = function (query) {
        this.showMessage('Nothing found for "' + query + '". ' +
                         'Enter a position as latitude, longitude (for example ' + SEARCH_EXAMPLE + ').');
    };

    // One request to the geocoder per search (a search runs on Enter or a
    // program call, never while typing); the map centres on the first
    // result. No answer in time, an error or no result: nothing found.
    QuorvelMapPage.prototype.geocode = function (query) {
        var self = this;
        var endpoint = this.geocoderUrl();
        if (query === '' || typeof fetch !== 'function') {
            this.notFound(query);
            return;
        }
        if (!endpoint) {
            this.showMessage('Nothing found for "' + query + '": address search is off. '
                             + 'Enter a position as latitude, longitude (for example ' + SEARCH_EXAMPLE
                             + '), or set geocoder in ' + (text(this.settings.settingsFile) || 'the map sources')
                             + '.');
            return;
        }
        var abort = typeof AbortController === 'function' ? new AbortController() : null;
        this.searchAbort = abort;
        var timer = setTimeout(function () { if (abort) abort.abort(); }, GEOCODER_MILLISECONDS);
        var serial = this.searchSerial;
        var url = endpoint + (endpoint.indexOf('?') >= 0 ? '&' : '?') +
                  'format=json&limit=1&q=' + encodeURIComponent(query);
        // Stays until the answer or the time limit.
        this.showMessage('Searching for "' + query + '" ...', true);
        fetch(url, { signal: abort ? abort.signal : undefined, credentials: 'omit' })
            .then(function (response) {
                if (!response.ok)
                    throw new Error('geocoder answered ' + response.status);
                return response.json();
            })
            .then(function (results) {
                var first = Array.isArray(results) ? results[0] : null;
                var lat = first ? number(first.lat) : NaN, lng = first ? number(first.lon) : NaN;
                return validPosition(lat, lng) ? L.latLng(lat, lng) : null;
            }, function () { return null; })
            .then(function (found) {
                clearTimeout(timer);
                if (serial !== self.searchSerial)
                    return;                 // a later search took over
                self.searchAbort = null;
                if (found)
                    self.showFound(found);
                else
                    self.notFound(query);
            });
    };

    core.parseCoordinates = parseCoordinates;
})(window, window.QuorvelMapCore);
